/*
 * Holds the rules of the time grid and the conversion between a scheme and its file. A file's
 * lines become SchemeFields, dayOf cuts one weekday out as a DayGrid, recalculateDay works on that
 * copy, and setDay puts it back. Before saving, normaliseForSave has to run on the whole scheme,
 * because schemeFileBytes writes the values as they are. Nothing here keeps state except the item
 * lists in isColumnItem, which are built once.
 */
#include "schemes/scheme_grid.h"

#include "ui/code_page.h"

namespace {
// These are the indexes into a DayGrid row and also the order of a day's six values in the file,
// so the order is fixed.
enum Column { StartHour, StartMinute, EndHour, EndMinute, Duration, Break };

QStringList numbers(int from, int to, int step, int width)
{
    QStringList items{blankValue()};
    for (int n = from; n <= to; n += step)
        items << QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
    return items;
}

// Only a single space is blank. An empty string, as parseSchemeFields leaves for missing values,
// is not, which is why normaliseForSave replaces those before it tests anything.
bool isBlank(const QString& v) { return v == u" "; }

// The boxes only hold small numbers; a hand-made value that is no such number counts as blank.
int num(const QString& v)
{
    // A blank fails to convert and counts as 0, so chainRow has to test for blanks itself.
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok && n >= 0 && n < 24 * 60 ? n : 0;
}

// Selecting a text keeps the box as it was when the box has no such item.
void select(DayGrid& g, int row, int column, const QString& text)
{
    if (isColumnItem(column, text))
        g[row][column] = text;
}

void blank(DayGrid& g, int row, std::initializer_list<int> columns)
{
    for (int c : columns)
        g[row][c] = blankValue();
}

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Computes the end of row i and the start of row i + 1. Rows must be handled from the top down,
// because each start comes from the row before. A blank duration or break therefore empties all
// that follows: the next start goes blank, and with it that row's end and break.
void chainRow(DayGrid& g, int i)
{
    // Start 8:30 with duration 45 gives 510 + 45 = 555 minutes, so the end is 9:15; a break of 10
    // then gives 565, and the next row starts at 9:25.
    const int end = num(g[i][StartHour]) * 60 + num(g[i][StartMinute]) + num(g[i][Duration]);
    select(g, i, EndHour, QString::number(end / 60));
    select(g, i, EndMinute, twoDigits(end % 60));
    // Tested after the sums, since a blank was added as 0 and the result must be wiped again.
    if (isBlank(g[i][StartHour]) || isBlank(g[i][StartMinute]) || isBlank(g[i][Duration]))
        blank(g, i, {EndHour, EndMinute, Duration, Break});
    if (i + 1 >= kGridRows)
        return;
    const int next = num(g[i][EndHour]) * 60 + num(g[i][EndMinute]) + num(g[i][Break]);
    select(g, i + 1, StartHour, QString::number(next / 60));
    select(g, i + 1, StartMinute, twoDigits(next % 60));
    if (isBlank(g[i][EndHour]) || isBlank(g[i][EndMinute]) || isBlank(g[i][Break]))
        blank(g, i + 1, {StartHour, StartMinute});
}
} // namespace

QString blankValue() { return QStringLiteral(" "); }

QStringList columnItems(int column)
{
    switch (column) {
    case StartHour:
    case EndHour:
        return numbers(0, 23, 1, 1);
    case StartMinute:
    case EndMinute:
        return numbers(0, 55, 5, 2);
    case Duration:
        return numbers(15, 55, 5, 1);
    default:
        return numbers(5, 55, 5, 1);
    }
}

bool isColumnItem(int column, const QString& text)
{
    // Matching is by exact text: "7" is an hour but "07" is not, while minutes need "05". The
    // column is checked before it is used as an index.
    static const std::array<QStringList, kGridColumns> items = [] {
        std::array<QStringList, kGridColumns> all;
        for (int c = 0; c < kGridColumns; ++c)
            all[c] = columnItems(c);
        return all;
    }();
    return column >= 0 && column < kGridColumns && items[column].contains(text);
}

DayGrid recalculateDay(DayGrid g)
{
    // The day begins at the first row with a start hour, and the rows above it are cleared. With
    // no such row it begins at row 0, and the steps below leave the whole day blank.
    int first = 0;
    while (first < kGridRows && isBlank(g[first][StartHour]))
        ++first;
    if (first == kGridRows)
        first = 0;
    for (int i = 0; i < first; ++i)
        blank(g, i, {StartHour, StartMinute, EndHour, EndMinute, Duration, Break});
    for (int i = first; i < kGridRows; ++i)
        chainRow(g, i);
    // chainRow never clears a row's own start, so a start minute without an hour can still be
    // there.
    for (int i = first; i < kGridRows; ++i)
        if (isBlank(g[i][StartHour]))
            blank(g, i, {StartMinute, EndHour, EndMinute, Duration, Break});
    return g;
}

DayGrid dayOf(const SchemeFields& scheme, int day)
{
    DayGrid g;
    // Day 3, column 2 is value (3 - 1) * 6 + 2 = 14 of the row. A day outside 1..7 would index
    // outside the array.
    for (int i = 0; i < kGridRows; ++i)
        for (int k = 0; k < kGridColumns; ++k)
            g[i][k] = scheme[i][(day - 1) * kGridColumns + k];
    return g;
}

void setDay(SchemeFields& scheme, int day, const DayGrid& grid)
{
    for (int i = 0; i < kGridRows; ++i)
        for (int k = 0; k < kGridColumns; ++k)
            scheme[i][(day - 1) * kGridColumns + k] = grid[i][k];
}

SchemeFields parseSchemeFields(const QStringList& lines)
{
    SchemeFields scheme;
    for (int i = 0; i < kGridRows && i < lines.size(); ++i) {
        QStringView rest = lines[i];
        for (int j = 0; j < kSchemeFields; ++j) {
            // A value counts only when a colon closes it: "8:30:" gives 8 and 30, but "8:30" gives
            // only 8.
            const qsizetype colon = rest.indexOf(u':');
            if (colon < 0)
                break; // this value and the later ones stay empty
            scheme[i][j] = rest.left(colon).toString();
            rest = rest.mid(colon + 1);
        }
    }
    return scheme;
}

void normaliseForSave(SchemeFields& scheme)
{
    // Values missing from a short line of a hand-made file are blanks too.
    for (auto& row : scheme)
        for (QString& value : row)
            if (value.isEmpty())
                value = blankValue();
    for (int day = 1; day <= 7; ++day) {
        DayGrid g = dayOf(scheme, day);
        // Row 0 is left to the test after this loop, as it has no row above whose break could be
        // cleared.
        for (int i = 1; i < kGridRows; ++i)
            if (isBlank(g[i][EndHour])) {
                blank(g, i, {StartHour, StartMinute, EndHour, EndMinute, Duration, Break});
                blank(g, i - 1, {Break});
            }
        if (isBlank(g[0][StartHour]) || isBlank(g[0][StartMinute]) || isBlank(g[0][EndMinute]))
            for (int i = 0; i < kGridRows; ++i)
                blank(g, i, {StartHour, StartMinute, EndHour, EndMinute, Duration, Break});
        // Empty rather than blank, so the line ends in "::". This has to follow the replacement of
        // empty values above, which would turn it into a space.
        g[kGridRows - 1][Break].clear();
        setDay(scheme, day, g);
    }
}

QByteArray schemeFileBytes(const SchemeFields& scheme)
{
    QByteArray bytes;
    for (const auto& row : scheme) {
        for (const QString& value : row)
            bytes += encodeLocalText(value) + ':';
        bytes += "\r\n";
    }
    return bytes;
}

// Each line is 42 * 2 + 2 = 86 bytes, so the file has 860; the line end is appended before the
// second repeat.
QByteArray newSchemeFileBytes() { return QByteArray(" :").repeated(kSchemeFields).append("\r\n").repeated(kGridRows); }
