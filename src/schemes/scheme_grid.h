#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

// The editor's grid for one weekday: ten lesson rows of six values (start hour, start minute, end
// hour, end minute, duration, break), each the text of a box item; " " is the blank.
inline constexpr int kGridRows = 10;
inline constexpr int kGridColumns = 6;
using DayGrid = std::array<std::array<QString, kGridColumns>, kGridRows>;

// A whole scheme as the editor holds it: ten rows of 42 values, seven weekdays of six each.
inline constexpr int kSchemeFields = 42;
using SchemeFields = std::array<std::array<QString, kSchemeFields>, kGridRows>;

QString blankValue();

// The items of a column's boxes (0-based column), the blank first.
QStringList columnItems(int column);
bool isColumnItem(int column, const QString& text);

// Recomputes the end times and the later starts of a day from the first start, the durations and
// the breaks. A value that is no item of its box leaves the box as it was.
DayGrid recalculateDay(DayGrid grid);

// The day `day` (1..7) of a scheme, and the scheme with that day replaced.
DayGrid dayOf(const SchemeFields& scheme, int day);
void setDay(SchemeFields& scheme, int day, const DayGrid& grid);

// Reads a scheme file's lines as the editor does: 42 values per line split at colons; a line with
// too few colons leaves its later values empty. Missing lines give empty rows.
SchemeFields parseSchemeFields(const QStringList& lines);

// Brings a scheme into the shape every saved file has: no lesson without an end after the first
// row, no break after the last lesson of a day, a day with an incomplete first lesson blank, and
// an empty break in row 10.
void normaliseForSave(SchemeFields& scheme);

// The file's bytes: ten lines of 42 values each followed by ":", CR LF line ends.
QByteArray schemeFileBytes(const SchemeFields& scheme);
QByteArray newSchemeFileBytes();
