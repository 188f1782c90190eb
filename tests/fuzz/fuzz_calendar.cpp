// The school calendar file, from a workstation or from the school server.
#include "bells/school_calendar.h"
#include "ui/code_page.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const CalendarFile file = parseCalendar(decodeLocalText(bytes));
    for (const CalendarException& e : file.exceptions)
        if (!e.from.isValid() || !e.to.isValid() || e.to < e.from || e.scheme.contains(u';'))
            std::abort();
    // Written back and read again, the calendar stays the same, its damaged lines included.
    const CalendarFile again = parseCalendar(calendarText(file));
    if (again.exceptions != file.exceptions || again.damaged.size() != file.damaged.size())
        std::abort();
    if (!file.exceptions.isEmpty()) {
        const CalendarException& first = file.exceptions.first();
        const CalendarException* found = exceptionOn(file.exceptions, first.from);
        if (!found || !found->covers(first.from))
            std::abort();
    }
    return 0;
}
