/*
 * Looks the name up in a Monday-first table, shifting i down by one.
 */
#include "bells/weekday.h"

QString weekdayName(int i)
{
    static const char16_t* const names[] = {u"Понедельник", u"Вториник", u"Среда", u"Четверг",
                                            u"Пятница", u"Суббота", u"Воскресенье"};
    return i >= 1 && i <= 7 ? QString::fromUtf16(names[i - 1]) : QString();
}
