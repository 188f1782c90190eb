#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The school calendar: dates on which the weekday schemes do not apply. A date or a range of dates
// is either a day without bells (holidays, a day off) or a day of a named scheme of the list (a
// shortened day, an exam day). It is a text file beside the scheme list, one exception a line:
//
//     28.10.2026-05.11.2026;без звонков;Осенние каникулы
//     30.12.2026;по схеме Короткий день;Предпраздничный день
//
// The comment after the second ";" is optional and may hold ";" itself.

// The file's name in the scheme folder, without ".ini", as for the list.
inline constexpr QStringView kCalendarName = u"kalendar";

struct CalendarException {
    QDate from;
    QDate to;       // the last day, inclusive; equal to `from` for a single date
    QString scheme; // empty: no bells
    QString comment;

    bool noBells() const { return scheme.isEmpty(); }
    bool covers(const QDate& date) const { return from <= date && date <= to; }
    bool operator==(const CalendarException&) const = default;
};

// A line that could not be read: it is kept as it stands, so that saving the calendar from the
// window does not lose what the user typed by hand.
struct DamagedCalendarLine {
    int number = 0; // 1-based
    QString text;
    QString reason;
};

struct CalendarFile {
    QList<CalendarException> exceptions;
    QList<DamagedCalendarLine> damaged;
    // The file is longer than kMaxCalendarFileSize: only its whole lines within that size were
    // read, so writing it back would lose the rest.
    bool tooLarge = false;
};

// The most of a calendar file that is read: a school's calendar holds a few dozen lines.
inline constexpr qint64 kMaxCalendarFileSize = 1024 * 1024;

// The calendar file at `path`, read up to kMaxCalendarFileSize; empty when it is missing or no
// regular file.
CalendarFile readCalendarFile(const QString& path);
// What the user is told about a calendar file over kMaxCalendarFileSize.
QString tooLargeCalendarMessage();

// Reads the file's text (CR LF or LF). Blank lines are skipped; a damaged line is skipped and
// listed with its reason, the other lines are read.
CalendarFile parseCalendar(const QString& text);
// One exception as its line, without the line end.
QString calendarLine(const CalendarException& e);
// The whole file: the exceptions, then the damaged lines as they were, each with CR LF.
QString calendarText(const CalendarFile& file);
// "Календарь, строка 3 («…»): неверная дата"
QString damagedLineMessage(const DamagedCalendarLine& line);

// The exception that holds on `date`, or null. Where exceptions overlap, the one of the shortest
// span wins (a working Saturday inside the holidays), and of equal spans the later line.
const CalendarException* exceptionOn(const QList<CalendarException>& exceptions, const QDate& date);

// What the bells do on one date.
struct CalendarDay {
    enum Kind { Weekday, NoBells, Scheme };
    Kind kind = Weekday;
    QString scheme;  // for Scheme: the scheme of the list that takes over
    QString comment; // the exception's comment
    QString problem; // why the exception could not be followed, for the user; empty when it was

    bool operator==(const CalendarDay&) const = default;
};

// The day's choice against the scheme list `schemeNames`: an exception naming a scheme the list
// does not hold falls back to the weekday scheme, with a problem to tell.
CalendarDay chooseDay(const QList<CalendarException>& exceptions, const QDate& date, const QStringList& schemeNames);
// The message for a scheme named by the calendar that cannot be used on `date`.
QString missingSchemeMessage(const QString& scheme, const QDate& date);
