#pragma once
#include <QDate>
#include <QString>

// The timetable grid's capacities grow while in use and fall back to their defaults when the last
// reset is more than 60 days ago. Given the stored reset date text and today, says what to write.
struct CapacityReset {
    bool resetCapacities = false; // write the default capacities
    bool storeToday = false;      // write today's date as the reset date
};
CapacityReset capacityResetFor(const QString& storedDate, QDate today);
