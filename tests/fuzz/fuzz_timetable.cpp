// The timetable file and the rooms file of the school server.
#include "free_rooms/free_rooms.h"
#include "timetable/timetable_file.h"

#include <cstdlib>

// Feeds arbitrary bytes, decoded as UTF-8, to the timetable parser and aborts if a timetable
// reported as loaded breaks its size limits or is not a full lessons-by-classes grid. The same
// text then serves as the room list.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const TimetableParse parse = parseTimetable(text);
    if (parse.outcome != TimetableParse::Outcome::Loaded)
        return 0;
    const Timetable& t = parse.timetable;
    if (t.lessons < 0 || t.lessons > kMaxTimetableLessons || t.classes < 0 || t.classes > kMaxTimetableClasses ||
        t.rows.size() != t.lessons || t.classNames.size() != t.classes)
        std::abort();
    for (const auto& row : t.rows)
        if (row.size() != t.classes)
            std::abort();
    const QStringList rooms = parseRoomList(text);
    freeRoomsTable(rooms, t);
    return 0;
}
