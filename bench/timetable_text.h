#pragma once
#include <QString>

// The text the school server publishes for one date, for a school of `classes` classes with
// `lessons` lessons a day: two-teacher group lessons here and there, a free last lesson for some
// classes, and about two teachers per class, as in a real school.
QString schoolTimetableText(int lessons, int classes);

// A timetable at the window's limits in which every cell names two teachers of its own, so the
// teacher list is as long as such a file can make it: 2 × lessons × classes names.
QString teacherPerCellTimetableText(int lessons, int classes);

// A rooms file of `rooms` rooms; the timetables above use rooms 100 to 399.
QString roomsText(int rooms);
