#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

inline constexpr int kLessons = 10;
inline constexpr int kWeekdays = 7;

// The scheme in force: for each lesson 1..10 (index 0..9) and weekday d, entry 3d-3 is the start
// time "H:MM", 3d-2 the end time and 3d-1 the break in minutes (0-based), each possibly empty.
using SchemeTimes = std::array<std::array<QString, 3 * kWeekdays>, kLessons>;

// Fills `times` from the lines of a scheme file. Lessons of missing lines and weekdays beyond a short
// line keep their old entries. Entries that are no valid time or break are stored empty.
void parseSchemeLines(SchemeTimes& times, const QStringList& lines);

// The first ten lines of a scheme file's bytes, whatever its line ends; lines are cut at a sane
// length so that junk cannot make the reader slow.
QStringList schemeFileLines(const QByteArray& bytes);

// "H:MM" with hour 0..23 and minute 00..59 as seconds since midnight, or -1 when it is no such time.
int timeOfDaySeconds(const QString& text);
