// The rooms file against a fixed small timetable.
#include "free_rooms/free_rooms.h"
#include "timetable/timetable_file.h"

// Runs arbitrary room lists through the per-lesson lookup and the table, dropping the results, so
// only a failure inside those calls shows up.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Static, so the timetable is parsed once, on the first input, and reused by later ones.
    static const Timetable timetable = parseTimetable(QStringLiteral(
        "rasp||15.12.2026||2||2||5А$5Б$||Математика$10/11$Иванов И.И.$Физика$110\\лаб$Петров П.П., Сидоров С.С.$|"
        "Химия$10а$Смирнова А.А.$ $ $ $|")).timetable;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList rooms = parseRoomList(text);
    for (int lesson = 1; lesson <= timetable.lessons; ++lesson)
        for (const QString& room : rooms)
            isRoomInUse(timetable, room, lesson);
    freeRoomsTable(rooms, timetable);
    return 0;
}
