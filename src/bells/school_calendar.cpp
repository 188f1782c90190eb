/*
 * Turns calendar text into exceptions and back, and decides from them what one date's bells
 * follow. Reading goes from the size-limited bytes through decoding to parseCalendar, which sorts
 * each non-blank line into exceptions or damaged lines according to the reason readLine returns.
 * For a date, chooseDay asks exceptionOn for the winning exception and then checks its scheme
 * against the list. An empty scheme name stands for a day without bells throughout, so the reader
 * must never let one through for a scheme day.
 */
#include "bells/school_calendar.h"

#include "ui/ascii_text.h"
#include "ui/code_page.h"
#include "ui/regular_file.h"

namespace {
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");
constexpr QStringView kNoBells = u"без звонков";
constexpr QStringView kByScheme = u"по схеме";
// A line longer than this is no exception someone typed; reading it could only cost time.
constexpr int kMaxLineLength = 1000;

// A number of minDigits to maxDigits ASCII digits and nothing else.
bool isNumber(QStringView text, qsizetype minDigits, qsizetype maxDigits)
{
    return text.size() >= minDigits && text.size() <= maxDigits && leadingDigits(text) == text.size();
}

QDate dateOf(QStringView text)
{
    // Day and month may be written with one digit, as people often do by hand; the year in full.
    const QList<QStringView> parts = text.trimmed().split(u'.');
    if (parts.size() != 3 || !isNumber(parts[0], 1, 2) || !isNumber(parts[1], 1, 2) || !isNumber(parts[2], 4, 4))
        return QDate();
    // QDate takes year, month, day. A date that does not exist, such as 31.02.2026, gives an
    // invalid QDate, so callers need only one isValid check for bad form and bad value.
    return QDate(parts[2].toInt(), parts[1].toInt(), parts[0].toInt());
}

QString dateText(const QDate& date) { return date.toString(kDateFormat); }

// The exception of one line, or the reason it is none.
QString readLine(QStringView line, CalendarException& e)
{
    // An empty return means success. On a failure `e` may already be partly filled, so it is
    // usable only when no reason comes back.
    if (line.size() > kMaxLineLength)
        return QStringLiteral("строка слишком длинная");
    const qsizetype first = line.indexOf(u';');
    if (first < 0)
        return QStringLiteral("ожидается «дата;без звонков» или «дата;по схеме имя»");
    const qsizetype second = line.indexOf(u';', first + 1);
    const QStringView dates = line.left(first);
    // In "30.12.2026;без звонков;x" the semicolons are at 10 and 22, so the kind is the 22 - 10 -
    // 1 = 11 characters between them.
    const QStringView kind = (second < 0 ? line.mid(first + 1) : line.mid(first + 1, second - first - 1)).trimmed();
    e.comment = second < 0 ? QString() : line.mid(second + 1).trimmed().toString();

    // Only the date part is searched, so a dash in a scheme name or comment does not make a range.
    const qsizetype dash = dates.indexOf(u'-');
    e.from = dateOf(dash < 0 ? dates : dates.left(dash));
    e.to = dash < 0 ? e.from : dateOf(dates.mid(dash + 1));
    if (!e.from.isValid() || !e.to.isValid())
        return u"неверная дата «" + dates.trimmed().toString() + u"», ожидается ДД.ММ.ГГГГ";
    if (e.to < e.from)
        return QStringLiteral("конец периода раньше его начала");

    if (kind.compare(kNoBells, Qt::CaseInsensitive) == 0) {
        e.scheme.clear();
        return {};
    }
    if (!kind.startsWith(kByScheme, Qt::CaseInsensitive))
        return QStringLiteral("ожидается «без звонков» или «по схеме имя»");
    e.scheme = kind.mid(kByScheme.size()).trimmed().toString();
    // Accepting an empty name here would turn a scheme day into a day without bells, because
    // noBells() tests just that.
    if (e.scheme.isEmpty())
        return QStringLiteral("не указано имя схемы");
    return {};
}
} // namespace

CalendarFile readCalendarFile(const QString& path)
{
    // The one extra byte tells a file of exactly the limit from a longer one.
    std::optional<QByteArray> bytes = readRegularFile(path, kMaxCalendarFileSize + 1);
    if (!bytes)
        return {};
    const bool tooLarge = bytes->size() > kMaxCalendarFileSize;
    // The line the limit cuts is not read at all rather than read in part.
    if (tooLarge)
        bytes->truncate(bytes->lastIndexOf('\n', kMaxCalendarFileSize - 1) + 1);
    // By now an oversized text ends after its last newline within the limit. Without such a
    // newline lastIndexOf gives -1, the cut falls at 0 and nothing is parsed.
    CalendarFile file = parseCalendar(decodeLocalText(*bytes));
    file.tooLarge = tooLarge;
    return file;
}

QString tooLargeCalendarMessage()
{
    return QStringLiteral("Файл календаря %1.ini больше %2 МБ: прочитано только его начало. Сократите файл; "
                          "пока он так велик, изменения в окне календаря не сохраняются.")
        .arg(kCalendarName, QString::number(kMaxCalendarFileSize / (1024 * 1024)));
}

CalendarFile parseCalendar(const QString& text)
{
    CalendarFile file;
    // Trimming takes the CR of a CR LF line end with the spaces.
    const QStringList lines = text.split(u'\n');
    // Blank lines are skipped but still counted, so the reported number matches the line in the
    // file.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        CalendarException e;
        const QString reason = readLine(line, e);
        if (reason.isEmpty())
            file.exceptions << e;
        else
            file.damaged << DamagedCalendarLine{int(i + 1), line, reason};
    }
    return file;
}

QString calendarLine(const CalendarException& e)
{
    QString line = dateText(e.from);
    if (e.to != e.from)
        line += u'-' + dateText(e.to);
    line += u';' + (e.noBells() ? kNoBells.toString() : QString(kByScheme + u' ' + e.scheme));
    // The comment goes last because the reader splits at the first two semicolons and leaves later
    // ones in it.
    if (!e.comment.isEmpty())
        line += u';' + e.comment;
    return line;
}

QString calendarText(const CalendarFile& file)
{
    QString text;
    // The order of exceptions is kept because it settles ties between equal spans. Damaged lines
    // move to the end, so their numbers can differ at the next reading.
    for (const CalendarException& e : file.exceptions)
        text += calendarLine(e) + u"\r\n";
    for (const DamagedCalendarLine& line : file.damaged)
        text += line.text + u"\r\n";
    return text;
}

QString damagedLineMessage(const DamagedCalendarLine& line)
{
    return u"Календарь, строка " + QString::number(line.number) + u" («" + line.text.left(80) + u"»): "
           + line.reason + u". Строка пропущена.";
}

const CalendarException* exceptionOn(const QList<CalendarException>& exceptions, const QDate& date)
{
    // A single date has span 0 and beats 28.10.2026-05.11.2026 with span 8; `<=` lets a later
    // equal span replace an earlier one. The result points into the caller's list and lasts only
    // as long as that element stays in place.
    const CalendarException* found = nullptr;
    for (const CalendarException& e : exceptions)
        if (e.covers(date) && (!found || e.from.daysTo(e.to) <= found->from.daysTo(found->to)))
            found = &e;
    return found;
}

CalendarDay chooseDay(const QList<CalendarException>& exceptions, const QDate& date, const QStringList& schemeNames)
{
    const CalendarException* e = exceptionOn(exceptions, date);
    if (!e)
        return {};
    if (e->noBells())
        return {CalendarDay::NoBells, {}, e->comment, {}};
    // The name must match exactly, including case, unlike the keywords in the file. The
    // exception's comment is kept even when the weekday scheme takes over.
    if (!schemeNames.contains(e->scheme))
        return {CalendarDay::Weekday, {}, e->comment, missingSchemeMessage(e->scheme, date)};
    return {CalendarDay::Scheme, e->scheme, e->comment, {}};
}

QString missingSchemeMessage(const QString& scheme, const QDate& date)
{
    return u"Календарь назначает на " + dateText(date) + u" схему «" + scheme
           + u"», но её нет в списке звонков. Звонки идут по обычной схеме дня.";
}
