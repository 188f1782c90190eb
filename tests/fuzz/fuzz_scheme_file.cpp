// The scheme file as the status window and the editor read it.
#include "bells/lesson_status.h"
#include "bells/scheme_file.h"
#include "schemes/scheme_grid.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = schemeFileLines(bytes);
    Zvon zvon;
    parseSchemeLines(zvon, lines);
    for (const auto& lesson : zvon)
        for (int k = 0; k < 21; ++k)
            if (k % 3 != 2 && !lesson[k].isEmpty() && timeOfDaySeconds(lesson[k]) < 0)
                std::abort(); // an entry that is no time must not reach the status tick
    for (int den = 1; den <= 7; ++den)
        for (int tim = 0; tim < 86400; tim += 1799) {
            const LessonStatus s = computeLessonStatus(zvon, den, tim);
            statusSecondLine(s, zvon, den, {});
        }
    SchemeFields fields = parseSchemeFields(lines);
    for (int day = 1; day <= 7; ++day)
        recalculateDay(dayOf(fields, day));
    normaliseForSave(fields);
    if (schemeFileBytes(fields).count('\n') != 10)
        std::abort();
    return 0;
}
