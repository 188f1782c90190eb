/*
 * Turns the fate of each bell into one line of Russian text, keeps those lines in a file per day,
 * and reads them back to answer what already happened on a day. Bell records and notes share one
 * path down to the append, which also prunes old days. The questions about a day compare text, not
 * stored fields, so writer and reader share the same constants and helpers. Rewording one leaves
 * lines already written today unrecognised. What the user was told about failures is held in
 * memory only and starts afresh with another day.
 */
#include "bells/bell_journal.h"

#include <QFileInfo>
#include <utility>

#include "ui/append_file.h"
#include "ui/code_page.h"
#include "ui/regular_file.h"

#include <algorithm>

namespace {
// Days before today whose files are kept: a month.
constexpr int kDaysKept = 31;
// More than a day of bells and notes ever takes; a larger file is not read to the end.
constexpr qint64 kMaxDayFileSize = 1024 * 1024;
// Builds the file names and parses them back. With another format, files already on disk would no
// longer count as journal days and would stay forever.
const QString kDayFormat = QStringLiteral("yyyy-MM-dd");
const QString kSuffix = QStringLiteral(".txt");
// Both texts are looked for at the end of a line, so neither may end with the other.
const QString kBellsOff = QStringLiteral("Звонки на сегодня отключены");
const QString kBellsOn = QStringLiteral("Звонки снова включены");

// An unknown moment passes through unchanged, so its bell is still recorded and can still be found
// by the same name.
QString momentName(const QString& moment)
{
    if (moment == u"begin")
        return QStringLiteral("начало урока");
    if (moment == u"peremena")
        return QStringLiteral("перемена");
    if (moment == u"end")
        return QStringLiteral("конец уроков");
    return moment;
}

// Milliseconds are dropped, so two times within one second give the same text when a bell is
// looked up.
QString timeOf(const QDateTime& t)
{
    return t.toString(u"HH:mm:ss");
}

// A bell that played after midnight of its planned day says on which day it did.
QString playedAt(const BellRecord& r)
{
    if (!r.played.isValid())
        return QString();
    if (r.played.date() != r.planned.date())
        return u" в " % r.played.toString(u"dd.MM.yyyy HH:mm:ss");
    return u" в " % timeOf(r.played);
}

// File and scheme names may hold line breaks; one record must stay one line.
QString singleLine(QString text)
{
    // Each control character becomes one space. A line feed left in would split the record in two
    // when the day is read back.
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return text;
}

QString fileNameOfDay(const QDate& day)
{
    return day.toString(kDayFormat) + kSuffix;
}

// The day a journal file belongs to; nothing for any other file, which is never removed.
std::optional<QDate> dayOfFileName(const QString& name)
{
    if (!name.endsWith(kSuffix))
        return std::nullopt;
    const QDate day = QDate::fromString(name.chopped(kSuffix.size()), kDayFormat);
    // Building the name again from the date and comparing admits only the exact spelling the
    // journal itself writes.
    if (!day.isValid() || fileNameOfDay(day) != name)
        return std::nullopt;
    return day;
}

QString fileAdvice(const QString& file, const QString& withFile, const QString& withoutFile)
{
    if (file.isEmpty())
        return withoutFile;
    const QFileInfo info(file);
    // Both places are filled in one call, so a file name that itself contains "%2" is not replaced
    // by the folder.
    return withFile.arg(info.fileName(), info.path());
}
} // namespace

// The time and the moment come first, followed by a comma or, with no scheme, a colon.
// `BellJournal::holds` relies on this order and on those two signs.
QString journalLine(const BellRecord& r)
{
    QString line = timeOf(r.planned) % u' ' % momentName(r.moment);
    if (!r.scheme.isEmpty())
        line += u", схема «" % r.scheme % u'»';
    if (r.outcome == BellOutcome::Played)
        line += u": прозвенел" % playedAt(r);
    else
        line += u": не прозвенел: " % outcomeText(r.outcome);
    if (!r.file.isEmpty())
        line += u", файл " % r.file;
    return line;
}

QString outcomeText(BellOutcome o)
{
    switch (o) {
    case BellOutcome::Played:
        return QStringLiteral("прозвенел");
    case BellOutcome::Muted:
        return QStringLiteral("оповещение выключено");
    case BellOutcome::LateAfterResume:
        return QStringLiteral("его время прошло, пока компьютер спал или переводились часы");
    case BellOutcome::NoAudioDevice:
        return QStringLiteral("нет звукового устройства");
    case BellOutcome::FileMissing:
        return QStringLiteral("звуковой файл не найден");
    case BellOutcome::Undecodable:
        return QStringLiteral("звуковой файл не удаётся воспроизвести");
    case BellOutcome::NoFileChosen:
        return QStringLiteral("звуковой файл не выбран");
    case BellOutcome::NoBellsToday:
        return QStringLiteral("звонки на сегодня отключены");
    case BellOutcome::Skipped:
        return QStringLiteral("пропущен, уже наступило время следующего звонка");
    case BellOutcome::WithinBreak:
        return QStringLiteral("урок целиком приходится на перемену перед ним, проверьте схему");
    }
    return QString();
}

QString outcomeAdvice(BellOutcome o, const QString& file)
{
    switch (o) {
    case BellOutcome::Played:
        return QString();
    case BellOutcome::Muted:
        return QStringLiteral("Включите «Оповещение» в настройках программы.");
    case BellOutcome::LateAfterResume:
        return QStringLiteral(
            "Не отправляйте компьютер в спящий режим во время занятий и не переводите часы.");
    case BellOutcome::NoAudioDevice:
        return QStringLiteral("Проверьте, что звук включён и колонки подключены.");
    case BellOutcome::FileMissing:
        return fileAdvice(file, QStringLiteral("Проверьте, что файл «%1» лежит в папке %2."),
                          QStringLiteral("Проверьте звуковые файлы в папке sound программы."));
    case BellOutcome::Undecodable:
        return fileAdvice(
            file,
            QStringLiteral("Замените файл «%1» в папке %2: он повреждён или его формат не поддерживается."),
            QStringLiteral("Замените звуковой файл: он повреждён или его формат не поддерживается."));
    case BellOutcome::NoFileChosen:
        return QStringLiteral("Выберите звуковой файл в настройках оповещения или положите звуковые файлы "
                              "в папку sound программы.");
    case BellOutcome::NoBellsToday:
        return QStringLiteral("Если звонки сегодня нужны, включите их снова.");
    // No advice is added here; the text for `WithinBreak` already says to check the scheme.
    case BellOutcome::Skipped:
    case BellOutcome::WithinBreak:
        return QString();
    }
    return QString();
}

QString journalFailureMessage(const QString& reason)
{
    return u"Журнал звонков не записывается. " % reason %
           u". Проверьте, что journal в папке программы — обычная папка, а не ссылка или файл, и что на "
           u"диске есть свободное место.";
}

QString failureMessage(const BellRecord& r)
{
    if (r.outcome == BellOutcome::Played)
        return QString();
    // For example "Звонок не прозвенел (начало урока, 08:30:00): нет звукового устройства.
    // Проверьте, что звук включён и колонки подключены."
    return u"Звонок не прозвенел (" % momentName(r.moment) % u", " % timeOf(r.planned) % u"): " %
           outcomeText(r.outcome) % u". " % outcomeAdvice(r.outcome, r.file);
}

BellJournal::BellJournal(QString folder) : folder_(std::move(folder)) {}

std::optional<QString> BellJournal::append(const BellRecord& r)
{
    // The planned day picks the file, not the day of playing: a bell due at 23:59:59 and played
    // after midnight stays where `holds` looks for it.
    return appendLine(r.planned.date(), journalLine(r));
}

std::optional<QString> BellJournal::note(const QDateTime& when, const QString& text)
{
    return appendLine(when.date(), timeOf(when) % u' ' % text);
}

bool BellJournal::firstFailureToday(const QDate& day, BellOutcome o)
{
    if (o == BellOutcome::Played)
        return false;
    startFailureDay(day);
    // `second` is true only when the outcome was not yet in the set: a second missing file that
    // day gives false, a missing audio device still gives true.
    return toldToday_.insert(o).second;
}

std::optional<QString> BellJournal::noteBellsSwitched(const QDateTime& when, bool off)
{
    return note(when, off ? kBellsOff : kBellsOn);
}

bool BellJournal::bellsSwitchedOff(const QDate& day) const
{
    const QStringList lines = linesOfDay(day);
    // Read from the newest line back, so the last switch decides: off at 08:00 and on at 09:00
    // gives false. The record of a bell silenced for the day ends in similar words, but with a
    // small first letter, and the comparison respects case.
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        if (line->endsWith(kBellsOff))
            return true;
        if (line->endsWith(kBellsOn))
            return false;
    }
    return false;
}

bool BellJournal::holds(const QDateTime& planned, const QString& moment) const
{
    const QString start = timeOf(planned) % u' ' % momentName(moment);
    const QStringList lines = linesOfDay(planned.date());
    // Scheme and outcome are not compared. The sign after the moment must be a comma, a colon or
    // the line's end, so a longer moment name with the same beginning does not match; the size is
    // tested first to keep the index in range.
    return std::any_of(lines.cbegin(), lines.cend(), [&](const QString& line) {
        return line.startsWith(start) && (line.size() == start.size() || line[start.size()] == u',' ||
                                          line[start.size()] == u':');
    });
}

QStringList BellJournal::linesOfDay(const QDate& day) const
{
    // What is read through a link was not written by the journal: it never silences a bell.
    if (QFileInfo(folder_).isSymLink() || QFileInfo(fileOfDay(day)).isSymLink())
        return {};
    // When nothing can be read the day counts as empty, so each question about it is answered with
    // no.
    const std::optional<QByteArray> bytes = readRegularFile(fileOfDay(day), kMaxDayFileSize);
    if (!bytes)
        return {};
    // Line by line: a day begun by an older version in the school's code page with CR LF goes on
    // in UTF-8 with LF.
    QStringList lines;
    // The CR must go, or a text looked for at a line's end would be missed in such a file. The
    // final LF leaves one empty entry at the end of the list.
    for (const QByteArray& line : bytes->split('\n'))
        lines << decodeLocalText(line.endsWith('\r') ? line.chopped(1) : line);
    return lines;
}

bool BellJournal::firstWriteFailureToday(const QDate& day)
{
    startFailureDay(day);
    return !std::exchange(writeFailureTold_, true);
}

// Both once-a-day questions call this first, so they share one day. Any different day, earlier or
// later, clears what was told.
void BellJournal::startFailureDay(const QDate& day)
{
    if (day == failureDay_)
        return;
    failureDay_ = day;
    toldToday_.clear();
    writeFailureTold_ = false;
}

bool BellJournal::holdsNote(const QDate& day, QStringView textStart) const
{
    // The length of "HH:mm:ss" and the space after it, 9 characters, measured from a real time so
    // that it follows `timeOf`.
    const qsizetype timeLength = timeOf(QDateTime(day, QTime(0, 0))).size() + 1;
    const QStringList lines = linesOfDay(day);
    return std::any_of(lines.cbegin(), lines.cend(), [&](const QString& line) {
        // `sliced` must not start beyond the end; `qMin` covers lines shorter than the time, such
        // as the empty last one.
        return QStringView(line).sliced(qMin(timeLength, line.size())).startsWith(textStart);
    });
}

QString BellJournal::fileOfDay(const QDate& day) const
{
    return folder_ % u'/' % fileNameOfDay(day);
}

std::optional<QString> BellJournal::appendLine(const QDate& day, const QString& line)
{
    // An invalid date would give a file named just ".txt". The reason returned carries the line
    // itself.
    if (!day.isValid())
        return QStringLiteral("Запись журнала звонков без даты: %1").arg(line);
    // Asked before the append, since the append creates the file.
    const bool firstOfDay = !QFileInfo::exists(fileOfDay(day));
    if (auto failed = appendToFileIn(folder_, fileNameOfDay(day), QString(singleLine(line) % u'\n').toUtf8()))
        return failed;
    // Old days are looked for only after the write that began a day's file. On 2026-12-15 the
    // oldest day kept is 2026-11-14; that day stays and earlier ones go.
    if (firstOfDay)
        removeDaysBefore(day.addDays(-kDaysKept));
    return std::nullopt;
}

// A file that cannot be removed is left: the record is written, and the next day tries again.
// Only files the journal could have written go: a link or a file of another user of that name stays.
void BellJournal::removeDaysBefore(const QDate& oldestKept) const
{
    removeOwnFilesIn(folder_, [&](const QString& name) {
        const std::optional<QDate> day = dayOfFileName(name);
        return day && *day < oldestKept;
    });
}
