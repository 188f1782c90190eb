#include "free_rooms/free_rooms.h"

#include <QSet>
#include <algorithm>

namespace {
constexpr int kPixelsPerCharacter = 5;
constexpr int kColumnPadding = 10;
constexpr int kMinRoomsColumnWidth = 70;
constexpr int kWindowAllowance = 53;

// The rooms that the classes use in a lesson. A cell's room text names several rooms separated by
// "/", and its first backslash separates too.
QSet<QString> roomsInUse(const Timetable& timetable, int lesson)
{
    QSet<QString> used;
    for (int c = 1; c <= timetable.classes; ++c) {
        QString roomText = timetable.cell(lesson, c).room;
        const qsizetype backslash = roomText.indexOf(u'\\');
        if (backslash >= 0)
            roomText[backslash] = u'/';
        for (const QString& room : roomText.split(u'/'))
            used.insert(room);
    }
    return used;
}

// One look-up per room, so the cost grows with rooms plus cells, not with their product.
QString freeRoomsOf(const QStringList& rooms, const QSet<QString>& used)
{
    QStringList free;
    for (const QString& room : rooms)
        if (!used.contains(room))
            free.append(room);
    return free.join(u", ");
}
} // namespace

QStringList parseRoomList(const QString& text)
{
    QStringList rooms = text.split(u'/');
    rooms.removeLast(); // what follows the last "/" is no room
    return rooms;
}

QString roomListProblem(const QString& text)
{
    if (text.count(u'/') <= kMaxRooms)
        return {};
    return u"Список кабинетов не загружен: число кабинетов в файле больше " + QString::number(kMaxRooms) + u'.';
}

bool isRoomInUse(const Timetable& timetable, const QString& room, int lesson)
{
    return roomsInUse(timetable, lesson).contains(room);
}

FreeRoomsTable freeRoomsTable(const QStringList& rooms, const Timetable& timetable)
{
    FreeRoomsTable table;
    qsizetype longest = 0;
    for (int lesson = 1; lesson <= timetable.lessons; ++lesson) {
        table.rows.append(freeRoomsOf(rooms, roomsInUse(timetable, lesson)));
        longest = std::max(longest, table.rows.last().size());
    }
    table.roomsColumnWidth = std::max(kMinRoomsColumnWidth, int(longest) * kPixelsPerCharacter + kColumnPadding);
    table.windowWidth = kLessonColumnWidth + table.roomsColumnWidth + kWindowAllowance;
    return table;
}
