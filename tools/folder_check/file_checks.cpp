/*
 * Checks the text files of a school bell program (scheme list, bell schemes, timetable, rooms,
 * menu) and returns what the program would reject or misread as a list of findings. A finding
 * carries a line number counted from 1, or 0 when it concerns the whole file. Scheme lines are
 * first read into one Lesson per weekday, and the lessons of a weekday are then compared with
 * their neighbours. The timetable is consumed from front to back by a Cutter, so its parts must be
 * cut in the order they are written.
 */
#include "file_checks.h"

#include "bells/scheme_file.h"
#include "schemes/scheme_list_file.h"
#include "ui/code_page.h"

#include <QSet>
#include <algorithm>

namespace {
constexpr int kListHeaderLines = 6;
constexpr int kFieldsPerLine = 6 * kWeekdays;
const QString kMissingMenuPhrase = QStringLiteral("На всех экранах смартфонов");
const QStringList kWeekdayNames{QStringLiteral("Monday"),    QStringLiteral("Tuesday"),
                                QStringLiteral("Wednesday"), QStringLiteral("Thursday"),
                                QStringLiteral("Friday"),    QStringLiteral("Saturday"),
                                QStringLiteral("Sunday")};

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

int lineAt(const QString& text, qsizetype offset)
{
    return int(text.left(offset).count(u'\n')) + 1;
}

// The lines as the program reads them: "\n" ends a line, a "\r" before it is dropped.
QStringList linesOf(const QString& text)
{
    QStringList lines = text.split(u'\n');
    // A text that ends in "\n" splits with one empty piece too many; only that one goes, so blank
    // lines before it still count. An empty text gives no lines at all.
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return lines;
}

bool isBlank(const QString& field)
{
    return field.isEmpty() || field == u" ";
}

qsizetype firstNonAscii(const QString& text)
{
    const auto at = std::find_if(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x80; });
    return at == text.end() ? -1 : at - text.begin();
}

// Whole minutes as the program takes them: one to three digits, nothing else.
bool isMinutes(const QString& text)
{
    return !text.isEmpty() && text.size() <= 3 &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// ---- bell schemes -----------------------------------------------------------------------------

// One weekday of one lesson: start and end in seconds (-1 blank or no time), break in minutes (-1 none).
struct Lesson {
    // The -1 defaults also stand for a lesson whose line is missing or has the wrong number of
    // fields, so checkDay can walk the whole day without special cases.
    int start = -1;
    int end = -1;
    int pause = -1;
    bool filled = false;
};

// Reads the six fields of a weekday, noting what the program would not take as written.
Lesson readLesson(const QStringList& f, const QString& where, QList<Finding>& found, int line)
{
    // Start hour and minute are fields 0 and 1, end hour and minute 2 and 3, the break 5; field 4
    // is not looked at. The caller must pass six fields, as they are indexed unchecked.
    Lesson lesson;
    const auto time = [&](int hour, const char* what) {
        if (isBlank(f[hour]))
            return -1;
        lesson.filled = true;
        const int seconds = timeOfDaySeconds(f[hour] + u':' + f[hour + 1]);
        if (seconds < 0)
            found << Finding{
                line, where + u": the " + QLatin1String(what) + u' ' + quoted(f[hour] + u':' + f[hour + 1]) +
                          u" is no time H:MM (hour 0..23, minute 00..59): the program takes it as blank"};
        return seconds;
    };
    lesson.start = time(0, "start");
    lesson.end = time(2, "end");
    if (isMinutes(f[5]))
        lesson.pause = f[5].toInt();
    else if (!isBlank(f[5]))
        found << Finding{line, where + u": the break " + quoted(f[5]) + u" is no number of minutes"};
    // Two unusable times add nothing here: each is blank or has had its own finding. In the second
    // branch the end is known to be set, since a start without an end stops at the first. Equal
    // times are reported too.
    if (lesson.filled && (lesson.start < 0) != (lesson.end < 0))
        found << Finding{line, where + u": a lesson needs both its start and its end"};
    else if (lesson.start >= 0 && lesson.end <= lesson.start)
        found << Finding{line, where + u": the lesson ends before it starts"};
    return lesson;
}

// Seconds since midnight as H:MM: for 33900 the hour is 9 and 33900 / 60 % 60 is 25, giving
// "9:25". The hour does not wrap, so a break running past midnight can show as "24:10".
QString clock(int seconds)
{
    return QString::number(seconds / 3600) + u':' +
           QString::number(seconds / 60 % 60).rightJustified(2, u'0');
}

// How the lessons of one weekday follow each other, as the status line walks them.
void checkDay(const std::array<Lesson, kLessons>& day, int weekday, QList<Finding>& found)
{
    const QString name = kWeekdayNames[weekday];
    // Compares each lesson with the one after it, so the last one's break is not checked. Index i
    // is both lesson and line i + 1.
    for (int i = 0; i + 1 < kLessons; ++i) {
        const Lesson& now = day[i];
        const Lesson& next = day[i + 1];
        if (now.start < 0 && next.start >= 0)
            found << Finding{i + 2, name + u", lesson " + QString::number(i + 2) +
                                        u": follows a lesson without times: "
                                        u"the program ends the day before it"};
        // With an end of 9:15 (33300) and a break of 10, the break ends at 33900, or 9:25, so a
        // next start of 9:30 (34200) is reported. Before a lesson without times the break is not
        // compared with anything.
        if (now.end >= 0 && next.start >= 0 && now.pause >= 0 && now.end + now.pause * 60 != next.start)
            found << Finding{i + 1, name + u", lesson " + QString::number(i + 1) + u": the break ends at " +
                                        clock(now.end + now.pause * 60) + u" but lesson " +
                                        QString::number(i + 2) + u" starts at " + clock(next.start) +
                                        u": the status line is blank or wrong between"};
        if (now.end >= 0 && next.start >= 0 && now.pause < 0)
            found << Finding{
                i + 1, name + u", lesson " + QString::number(i + 1) +
                           u": no break before the next lesson: the program counts the day as over after it"};
    }
}
} // namespace

QStringList listedSchemes(const QString& text)
{
    return plainFileNames(parseSchemeList(text).names);
}

QList<Finding> checkSchemeList(const QString& text, const QStringList& schemeFiles)
{
    QList<Finding> found;
    const QStringList lines = linesOf(text);
    if (text.trimmed().isEmpty())
        return {{0, QStringLiteral("empty: the program shows \"Список звонков пуст\"")}};
    // value() gives an empty string past the end, so a file shorter than six lines is reported
    // here rather than read out of range.
    for (const int n : {3, 6})
        if (lines.value(n - 1) != u"---")
            found << Finding{
                n, QStringLiteral("expected \"---\": lines 1 to 6 are texts and separators, the scheme "
                                  "names start at line 7")};
    QSet<QString> seen;
    for (int i = kListHeaderLines; i < lines.size(); ++i) {
        const QString& name = lines[i];
        // An empty line adds no finding but still takes up one of the ten places, as the limit
        // goes by position.
        if (name.isEmpty())
            continue;
        const int line = i + 1;
        if (i >= kListHeaderLines + kMaxSchemes)
            found << Finding{line, quoted(name) +
                                       u" is ignored: only lines 7 to 16 are read (ten schemes at most)"};
        else if (!isPlainFileName(name))
            found << Finding{line, quoted(name) + u" is no plain file name: the program drops it"};
        else if (seen.contains(name))
            found << Finding{line, quoted(name) + u" is listed twice"};
        else if (!isLocallyEncodable(name))
            found << Finding{line, quoted(name) +
                                       u" holds a letter that Windows-1251 lacks: the program's copy of the "
                                       u"list loses it and then misses the scheme"};
        else if (!schemeFiles.contains(name))
            found << Finding{line, quoted(name) + u" has no file zvonok/" + name +
                                       u".ini: the program keeps the schemes it stored before, or without them "
                                       u"rings from the others, and asks again until the file is there"};
        seen.insert(name);
    }
    if (seen.isEmpty())
        found << Finding{0, QStringLiteral("names no scheme: the program shows \"Список звонков пуст\"")};
    return found;
}

QList<Finding> checkScheme(const QString& text)
{
    QList<Finding> found;
    const QStringList lines = linesOf(text);
    if (const qsizetype at = firstNonAscii(text); at >= 0)
        found << Finding{lineAt(text, at), QStringLiteral("holds a character that is not plain ASCII")};
    if (lines.size() < kLessons)
        found << Finding{0,
                         u"has " + QString::number(lines.size()) +
                             u" lines, not 10: the lessons of the missing lines keep the times of the scheme "
                             u"in force before"};
    for (int i = kLessons; i < lines.size(); ++i)
        if (!lines[i].trimmed().isEmpty()) {
            found << Finding{i + 1, QStringLiteral("lines after the tenth are not read")};
            break;
        }
    // Indexed by weekday and then lesson, while the file has lessons as lines and weekdays across,
    // so that checkDay gets a whole weekday in one piece.
    std::array<std::array<Lesson, kLessons>, kWeekdays> days{};
    for (int i = 0; i < kLessons && i < lines.size(); ++i) {
        // The program also reads a last field without its colon.
        QStringList fields = lines[i].split(u':');
        // A full line ends in ":" and splits into 43 pieces, the last one empty; dropping it
        // leaves the 42 fields.
        if (fields.last().isEmpty())
            fields.removeLast();
        if (fields.size() != kFieldsPerLine) {
            found << Finding{
                i + 1, u"has " + QString::number(fields.size()) +
                           u" fields: a lesson's line has 42 (six for each weekday), each followed by \":\""};
            // The lesson keeps its -1 times on every weekday, so checkDay sees a gap here and may
            // report the next lesson as well.
            continue;
        }
        // Weekday d owns fields 6 * d to 6 * d + 5: Wednesday, d = 2, has 12 to 17.
        for (int d = 0; d < kWeekdays; ++d)
            days[d][i] = readLesson(fields.mid(6 * d, 6),
                                    kWeekdayNames[d] + u", lesson " + QString::number(i + 1), found, i + 1);
    }
    for (int d = 0; d < kWeekdays; ++d)
        checkDay(days[d], d, found);
    return found;
}

// ---- timetable ---------------------------------------------------------------------------------

namespace {
// The timetable text cut as the program cuts it, remembering where each piece started.
class Cutter {
  public:
    explicit Cutter(const QString& text) : text_(text) {}
    // The field before `separator`, or nullopt (and nothing consumed) when there is none.
    std::optional<QString> cut(const QString& separator)
    {
        const qsizetype at = text_.indexOf(separator, pos_);
        if (at < 0)
            return std::nullopt;
        start_ = pos_;
        const QString field = text_.mid(pos_, at - pos_);
        pos_ = at + separator.size();
        return field;
    }
    int line() const { return lineAt(text_, start_); }
    int here() const { return lineAt(text_, pos_); }
    QString rest() const { return text_.mid(pos_); }

  private:
    // A copy of its own, as checkTimetable passes a temporary that a reference would outlive.
    const QString text_;
    qsizetype pos_ = 0;
    // Start of the piece cut last, which line() reports; pos_ is where the next one begins, which
    // here() reports.
    qsizetype start_ = 0;
};

// Spaces and line breaks around the number are let through and 0 is accepted, while "7a" or a
// number too large for int fails in toInt(). On nullopt checkTimetable stops, since the rows
// cannot be measured without both counts.
std::optional<int> count(Cutter& text, const char* what, QList<Finding>& found)
{
    const auto field = text.cut(QStringLiteral("||"));
    bool ok = false;
    const int value = field ? field->trimmed().toInt(&ok) : -1;
    if (!ok || value < 0) {
        // Without a separator nothing was cut and line() would still mean the piece before, so the
        // line comes from here().
        found << Finding{field ? text.line() : text.here(),
                         u"the " + QLatin1String(what) +
                             u" count is no whole number followed by \"||\": the program "
                             u"does not load the timetable"};
        return std::nullopt;
    }
    return value;
}

void checkCell(const QStringList& fields, const QString& where, int line, QList<Finding>& found)
{
    for (const QString& field : fields)
        if (field.contains(u'\n')) {
            found << Finding{line, where + u": a line break inside a field becomes part of its text"};
            break;
        }
    const QString& room = fields[1];
    if (room.count(u'\\') > 1)
        found << Finding{line, where + u": only the first \"\\\" of " + quoted(room) +
                                   u" separates rooms; use \"/\""};
    if (isBlank(fields[0]))
        return;
    const QString& teachers = fields[2];
    const qsizetype comma = teachers.indexOf(u',');
    // mid() gives an empty string when the comma comes last, so "A," is reported like "A,B"; "A,
    // B" passes.
    if (comma >= 0 && teachers.mid(comma + 1, 1) != u" ")
        found << Finding{line,
                         where + u": in " + quoted(teachers) +
                             u" the comma is not followed by a space: the second teacher loses a letter"};
    if (teachers.count(u',') > 1)
        found << Finding{line, where + u": " + quoted(teachers) +
                                   u" names more than two teachers: the third stays joined to the second"};
}

void checkRow(const QString& row, int lesson, int classes, int line, QList<Finding>& found)
{
    QStringList fields = row.split(u'$');
    // The piece after the last "$" must be empty. For two classes "a$1$x$b$2$y$" splits into 7
    // pieces and leaves the 6 fields needed; without the final "$" only 5 would remain, with "y"
    // in `after`.
    const QString after = fields.takeLast();
    const QString where = u"lesson " + QString::number(lesson);
    if (fields.size() != 3 * classes || !after.isEmpty())
        found << Finding{
            line, where + u" has " + QString::number(fields.size()) + u" fields; " +
                      QString::number(classes) + u" classes need " + QString::number(3 * classes) +
                      u" (subject$room$teachers$ each): the cells " +
                      (fields.size() < 3 * classes ? QStringLiteral("at the end stay empty")
                                                   : QStringLiteral("after the last class are ignored"))};
    // Bounded twice: c + 2 leaves out a cell cut short, so checkCell gets its three fields, and 3
    // * classes leaves out cells beyond the announced classes.
    for (int c = 0; c + 2 < fields.size() && c < 3 * classes; c += 3)
        checkCell(fields.mid(c, 3), where + u", class " + QString::number(c / 3 + 1), line, found);
}
} // namespace

QList<Finding> checkTimetable(const QString& text)
{
    if (!text.startsWith(u"rasp||"))
        return {{1, QStringLiteral("does not begin with \"rasp||\": the program shows no timetable")}};
    QList<Finding> found;
    // The six characters of "rasp||" hold no line break, so line numbers counted in the rest still
    // match the file.
    Cutter rest(text.mid(6));
    if (!rest.cut(QStringLiteral("||")))
        return {{1, QStringLiteral("the title is not followed by \"||\"")}};
    const auto lessons = count(rest, "lesson", found);
    const auto classes = lessons ? count(rest, "class", found) : std::nullopt;
    if (!classes)
        return found;
    const auto names = rest.cut(QStringLiteral("||"));
    const int namesLine = rest.line();
    QStringList classNames = names ? names->split(u'$') : QStringList();
    const QString afterNames = classNames.isEmpty() ? QString() : classNames.takeLast();
    // A wrong number of names does not end the check: the rows below are still measured against
    // the announced count.
    if (!names || classNames.size() != *classes || !afterNames.isEmpty())
        found << Finding{namesLine, u"the class names: " + QString::number(*classes) + u" announced, " +
                                        QString::number(classNames.size()) +
                                        u" written (each followed by \"$\", "
                                        u"then \"||\"): the columns are misnamed and the rows misread"};
    for (int lesson = 1; lesson <= *lessons; ++lesson) {
        const auto row = rest.cut(QStringLiteral("|"));
        if (!row) {
            found << Finding{rest.here(), QString::number(*lessons) + u" lessons announced, " +
                                              QString::number(lesson - 1) +
                                              u" written (each followed by \"|\"): the rest stay empty"};
            // Ends here, as the text left over belongs to an unfinished row and is not surplus
            // after the last lesson.
            return found;
        }
        checkRow(*row, lesson, *classes, rest.line(), found);
    }
    if (!rest.rest().trimmed().isEmpty())
        found << Finding{rest.here(), QStringLiteral("text after the last announced lesson is ignored")};
    return found;
}

// ---- rooms and menu ----------------------------------------------------------------------------

QList<Finding> checkRooms(const QString& text)
{
    if (text.isEmpty())
        return {{0, QStringLiteral("empty: the program says \"Список кабинетов на сервере пуст\"")}};
    QList<Finding> found;
    qsizetype start = 0;
    QSet<QString> seen;
    // `start` moves just past each "/", so after the loop it is 0 only if there was none, and
    // otherwise marks the tail: "12/14/" ends with start at 6 and nothing behind it.
    for (qsizetype slash; (slash = text.indexOf(u'/', start)) >= 0; start = slash + 1) {
        const QString room = text.mid(start, slash - start);
        const int line = lineAt(text, start);
        if (room.trimmed().isEmpty() || room != room.trimmed())
            found << Finding{line, quoted(room) +
                                       u" is empty or has spaces or a line break around it: no class's "
                                       u"room matches it, so it is always listed free"};
        else if (seen.contains(room))
            found << Finding{line, quoted(room) + u" is listed twice"};
        seen.insert(room);
    }
    if (start == 0)
        found << Finding{0, QStringLiteral("names no room (each room is followed by \"/\")")};
    else if (!text.mid(start).trimmed().isEmpty())
        found << Finding{lineAt(text, start),
                         quoted(text.mid(start).trimmed()) + u" after the last \"/\" is ignored"};
    return found;
}

QList<Finding> checkMenu(const QString& text)
{
    QList<Finding> found;
    if (text.trimmed().isEmpty())
        found << Finding{0, QStringLiteral("empty: the program shows an empty page")};
    // Looks anywhere in the text and respects case; the first place found is enough for the
    // finding.
    const qsizetype phrase = text.indexOf(kMissingMenuPhrase);
    if (phrase >= 0)
        found << Finding{lineAt(text, phrase),
                         u"holds " + quoted(kMissingMenuPhrase) +
                             u": the program takes this as \"no menu\" and shows the empty panel"};
    return found;
}
