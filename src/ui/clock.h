#pragma once
#include <QDateTime>

// Everything that depends on the time of day reads it through the program's clock, so tests can
// set and advance it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

Clock& appClock();
// Replaces the program's clock; nullptr restores the system clock. The caller keeps ownership.
void setAppClock(Clock* clock);
