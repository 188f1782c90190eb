/*
 * Works out which rooms from a list no class occupies in each lesson, and how wide their column
 * should be. freeRoomsTable() goes through the lessons, and each room is looked up with PoiskKab()
 * in the cells of all classes. Lessons and classes count from 1, while the resulting rows count
 * from 0.
 */
#include "timetable/free_rooms.h"

#include <algorithm>

namespace {
constexpr int kPixelsPerCharacter = 5;
constexpr int kColumnPadding = 10;
constexpr int kMinRoomsColumnWidth = 70;
constexpr int kWindowAllowance = 53;

// The room text with its first backslash read as a separator, enclosed in separators so that every
// name in it stands between two slashes.
QString enclosedRooms(QString roomText)
{
    const qsizetype backslash = roomText.indexOf(u'\\');
    if (backslash >= 0)
        roomText[backslash] = u'/';
    return u'/' + roomText + u'/';
}

QString freeRoomsOf(const QStringList& rooms, const Timetable& timetable, int lesson)
{
    QStringList free;
    for (const QString& room : rooms)
        if (!PoiskKab(timetable, room, lesson))
            free.append(room);
    return free.join(u", ");
}
} // namespace

QStringList parseRoomList(const QString& text)
{
    // Splitting gives at least one part even for empty text, so removeLast() has something to
    // remove: "101/102/" gives "101", "102" and an empty part.
    QStringList rooms = text.split(u'/');
    rooms.removeLast(); // what follows the last "/" is no room
    return rooms;
}

bool PoiskKab(const Timetable& timetable, const QString& kab0, int lesson)
{
    // The slashes make whole names match: "/12/" is found in "/12/14/" but not in "/112/".
    const QString wanted = u'/' + kab0 + u'/';
    for (int c = 1; c <= timetable.classes; ++c)
        if (enclosedRooms(timetable.cell(lesson, c).room).contains(wanted))
            return true;
    return false;
}

FreeRoomsTable freeRoomsTable(const QStringList& rooms, const Timetable& timetable)
{
    FreeRoomsTable table;
    qsizetype longest = 0;
    for (int lesson = 1; lesson <= timetable.lessons; ++lesson) {
        table.rows.append(freeRoomsOf(rooms, timetable, lesson));
        longest = std::max(longest, table.rows.last().size());
    }
    // A longest row of 20 characters gives 20 * 5 + 10 = 110, while up to 12 characters stay at
    // the minimum of 70.
    table.roomsColumnWidth = std::max(kMinRoomsColumnWidth, int(longest) * kPixelsPerCharacter + kColumnPadding);
    table.windowWidth = kLessonColumnWidth + table.roomsColumnWidth + kWindowAllowance;
    return table;
}
