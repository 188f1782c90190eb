#include "settings/capacity_reset.h"

#include "ui/short_date.h"

CapacityReset capacityResetFor(const QString& storedDate, QDate today)
{
    const QDate last = parseShortDate(storedDate);
    // A date that does not parse (the regional format changed) counts as the template's empty
    // date: a new period starts today.
    if (!last.isValid())
        return {false, true};
    if (last.daysTo(today) > 60)
        return {true, true};
    return {};
}
