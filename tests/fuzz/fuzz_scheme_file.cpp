// The scheme file as the status window and the editor read it.
#include "bells/lesson_status.h"
#include "bells/scheme_file.h"
#include "schemes/scheme_grid.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = schemeFileLines(bytes);
    SchemeTimes times;
    parseSchemeLines(times, lines);
    for (const auto& lesson : times)
        for (int k = 0; k < 21; ++k)
            if (k % 3 != 2 && !lesson[k].isEmpty() && timeOfDaySeconds(lesson[k]) < 0)
                std::abort(); // an entry that is no time must not reach the status tick
    for (int weekday = 1; weekday <= 7; ++weekday)
        for (int secondOfDay = 0; secondOfDay < 86400; secondOfDay += 1799) {
            const LessonStatus s = computeLessonStatus(times, weekday, secondOfDay);
            statusSecondLine(s, times, weekday, {});
        }
    SchemeFields fields = parseSchemeFields(lines);
    for (int day = 1; day <= 7; ++day)
        recalculateDay(dayOf(fields, day));
    normaliseForSave(fields);
    if (schemeFileBytes(fields).count('\n') != 10)
        std::abort();
    return 0;
}
