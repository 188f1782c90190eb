#pragma once
#include "timetable/timetable_file.h"

#include <QString>
#include <QStringList>

// The rooms of the school's rooms file that no class uses in a lesson of the loaded timetable.

inline constexpr int kLessonColumnWidth = 35;
// More rooms than any school has: a longer list is refused, as the timetable refuses counts
// beyond its limits.
inline constexpr int kMaxRooms = 1000;

// What the user reads when the rooms file names more than kMaxRooms rooms; empty otherwise.
QString roomListProblem(const QString& text);

// The names of the rooms file, each followed by "/", in file order. Text after the last "/" is
// ignored; spaces and line breaks belong to the names.
QStringList parseRoomList(const QString& text);

// Whether any class has room `room` in `lesson` (from 1). A cell's room text names several rooms
// separated by "/"; its first "\" separates too. Names match whole: 10 is not in 110 or 10а.
bool isRoomInUse(const Timetable& timetable, const QString& room, int lesson);

struct FreeRoomsTable {
    QStringList rows;         // per lesson: the free rooms joined by ", "
    int roomsColumnWidth = 0; // 5 px per character of the longest row plus 10, at least 70
    int windowWidth = 0;      // both columns and the window's frame allowance
};

FreeRoomsTable freeRoomsTable(const QStringList& rooms, const Timetable& timetable);
