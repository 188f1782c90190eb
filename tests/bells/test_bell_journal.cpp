/*
 * Checks the bell journal: the wording of its lines, advice and messages, the day files it writes,
 * and the answers it later gives from them. Tests build a record, hand it to a journal over a
 * temporary folder, then read the file's raw bytes or ask the journal about a day. The day comes
 * in with each call, so results do not depend on today's date. Questions about bells, switches and
 * notes are answered from the files, while the object itself remembers which failures were already
 * told.
 */
#include "bells/bell_journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include "support/fetch.h"

// QtTest passes data columns through Qt's meta-type system, which has to know these types. The
// macro must stand outside any namespace, and so does the one for Fault below.
Q_DECLARE_METATYPE(BellOutcome)
Q_DECLARE_METATYPE(BellRecord)

namespace {
// A fixed day lets the tests name its file, 2026-12-15.txt, and count back from it.
const QDate kToday(2026, 12, 15);

QDateTime at(const QDate& day, int hour, int minute, int second)
{
    return QDateTime(day, QTime(hour, minute, second));
}

// Builds a lesson-start record. A played bell gets a time two seconds after its plan, 8:30:00
// giving 8:30:02, so that the two can be told apart in a line; for other outcomes the played time
// stays unset.
BellRecord record(BellOutcome outcome, const QDateTime& planned, const QString& file = QString())
{
    BellRecord r;
    r.moment = QStringLiteral("begin");
    r.planned = planned;
    r.outcome = outcome;
    if (outcome == BellOutcome::Played)
        r.played = planned.addSecs(2);
    r.file = file;
    r.scheme = QStringLiteral("Основная");
    return r;
}

// The lines of a journal file, read as `cat` on this computer shows them: UTF-8 with LF.
QStringList linesOf(const QString& path)
{
    QFile file(path);
    // A marker is returned instead of a failure, so a comparison shows what was wrong with the
    // file, and a test may also expect <missing>.
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<missing>")};
    const QByteArray bytes = file.readAll();
    // A journal line is complete only with its LF, so the last byte must be one. A single CR
    // anywhere makes the whole file count as wrong.
    if (!bytes.endsWith('\n') || bytes.contains('\r'))
        return {QStringLiteral("<not LF line ends>")};
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The final LF is cut off before the split, as it would add an empty last entry: two lines
    // must give two entries, not three.
    const QString text = utf8.decode(bytes.chopped(1));
    if (utf8.hasError())
        return {QStringLiteral("<not UTF-8>")};
    return text.split(u'\n');
}

// The reason a write failed, empty when it did not: compared with QString() it shows the reason.
QString failureOf(const std::optional<QString>& error)
{
    return error.value_or(QString());
}

// Creates a file with the one line "old", or overwrites one that exists. Tests look for that line
// later to see that the journal left the file as it was.
bool touch(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("old\n") == 4;
}

// The ways in which append() is made to fail. A link, a folder or a pipe in place of what the
// journal expects must be refused, not written through.
enum class Fault { FolderIsAFile, FolderIsALink, DayFileIsALink, DayFileIsAFolder, DayFileIsAPipe, ReadOnlyFolder, NoDate };
} // namespace

Q_DECLARE_METATYPE(Fault)

class TestBellJournal : public QObject {
    Q_OBJECT
  private slots:
    void lineText_data()
    {
        QTest::addColumn<BellRecord>("record");
        QTest::addColumn<QString>("line");
        const QDateTime lesson = at(kToday, 8, 30, 0);
        const QString bell = QStringLiteral("/school/sound/2/begin.mp3");
        QTest::addRow("played") << record(BellOutcome::Played, lesson, bell)
                                << "08:30:00 начало урока, схема «Основная»: прозвенел в 08:30:02, файл "
                                   "/school/sound/2/begin.mp3";
        // When a bell rings on another day than planned, the line names the date as well: planned
        // at 23:59:58 on the 15th, rung at 00:00:03 on the 16th. Without the date the times would
        // seem to run backwards.
        BellRecord afterMidnight = record(BellOutcome::Played, at(kToday, 23, 59, 58), bell);
        afterMidnight.moment = QStringLiteral("end");
        afterMidnight.played = at(kToday.addDays(1), 0, 0, 3);
        QTest::addRow("played after midnight")
            << afterMidnight
            << "23:59:58 конец уроков, схема «Основная»: прозвенел в 16.12.2026 00:00:03, файл "
               "/school/sound/2/begin.mp3";
        // No file is given, so the line ends after the cause.
        BellRecord breakMuted = record(BellOutcome::Muted, at(kToday, 9, 15, 0));
        breakMuted.moment = QStringLiteral("peremena");
        QTest::addRow("muted") << breakMuted
                               << "09:15:00 перемена, схема «Основная»: не прозвенел: оповещение выключено";
        QTest::addRow("late after resume")
            << record(BellOutcome::LateAfterResume, lesson, bell)
            << "08:30:00 начало урока, схема «Основная»: не прозвенел: его время прошло, пока компьютер "
               "спал или переводились часы, файл /school/sound/2/begin.mp3";
        QTest::addRow("no audio device") << record(BellOutcome::NoAudioDevice, lesson, bell)
                                         << "08:30:00 начало урока, схема «Основная»: не прозвенел: нет "
                                            "звукового устройства, файл /school/sound/2/begin.mp3";
        QTest::addRow("file missing") << record(BellOutcome::FileMissing, lesson, bell)
                                      << "08:30:00 начало урока, схема «Основная»: не прозвенел: звуковой "
                                         "файл не найден, файл /school/sound/2/begin.mp3";
        QTest::addRow("undecodable") << record(BellOutcome::Undecodable, lesson, bell)
                                     << "08:30:00 начало урока, схема «Основная»: не прозвенел: звуковой "
                                        "файл не удаётся воспроизвести, файл /school/sound/2/begin.mp3";
        QTest::addRow("no file chosen")
            << record(BellOutcome::NoFileChosen, lesson)
            << "08:30:00 начало урока, схема «Основная»: не прозвенел: звуковой файл не выбран";
        QTest::addRow("no bells today")
            << record(BellOutcome::NoBellsToday, lesson)
            << "08:30:00 начало урока, схема «Основная»: не прозвенел: звонки на сегодня отключены";
        // Without a scheme its part of the line goes away whole, comma included.
        BellRecord noScheme = record(BellOutcome::Played, lesson, bell);
        noScheme.scheme.clear();
        QTest::addRow("no scheme")
            << noScheme << "08:30:00 начало урока: прозвенел в 08:30:02, файл /school/sound/2/begin.mp3";
    }
    void lineText() { QCOMPARE(journalLine(FETCH(BellRecord, record)), FETCH(QString, line)); }

    void advice_data()
    {
        QTest::addColumn<BellOutcome>("outcome");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("advice");
        const QString voice = QStringLiteral("/school/sound/1/begin/Урок.mp3");
        QTest::addRow("played") << BellOutcome::Played << voice << "";
        QTest::addRow("muted") << BellOutcome::Muted << ""
                               << "Включите «Оповещение» в настройках программы.";
        QTest::addRow("no audio device")
            << BellOutcome::NoAudioDevice << voice << "Проверьте, что звук включён и колонки подключены.";
        QTest::addRow("file missing, its folder named")
            << BellOutcome::FileMissing << voice
            << "Проверьте, что файл «Урок.mp3» лежит в папке /school/sound/1/begin.";
        // Without a path there is no file to name, so the advice falls back to the program's sound
        // folder in general.
        QTest::addRow("file missing, no name known") << BellOutcome::FileMissing << ""
                                                     << "Проверьте звуковые файлы в папке sound программы.";
        QTest::addRow("undecodable")
            << BellOutcome::Undecodable << voice
            << "Замените файл «Урок.mp3» в папке /school/sound/1/begin: он повреждён или его формат не "
               "поддерживается.";
        QTest::addRow("no file chosen") << BellOutcome::NoFileChosen << ""
                                        << "Выберите звуковой файл в настройках оповещения или положите "
                                           "звуковые файлы в папку sound программы.";
    }
    void advice()
    {
        QCOMPARE(outcomeAdvice(FETCH(BellOutcome, outcome), FETCH(QString, file)), FETCH(QString, advice));
    }

    // The message joins the moment and planned time, the cause in the words of the journal line,
    // and the advice for that outcome. A played bell gives an empty text, as there is nothing to
    // tell.
    void failureMessageNamesCauseAndFix_data()
    {
        QTest::addColumn<BellRecord>("record");
        QTest::addColumn<QString>("message");
        const QDateTime lesson = at(kToday, 8, 30, 0);
        QTest::addRow("played") << record(BellOutcome::Played, lesson) << "";
        QTest::addRow("no audio device")
            << record(BellOutcome::NoAudioDevice, lesson, QStringLiteral("/school/sound/2/begin.mp3"))
            << "Звонок не прозвенел (начало урока, 08:30:00): нет звукового устройства. Проверьте, что звук "
               "включён и колонки подключены.";
        QTest::addRow("file missing")
            << record(BellOutcome::FileMissing, lesson, QStringLiteral("/school/sound/1/begin/Урок.mp3"))
            << "Звонок не прозвенел (начало урока, 08:30:00): звуковой файл не найден. Проверьте, что файл "
               "«Урок.mp3» лежит в папке /school/sound/1/begin.";
    }
    void failureMessageNamesCauseAndFix()
    {
        QCOMPARE(failureMessage(FETCH(BellRecord, record)), FETCH(QString, message));
    }

    void appendsLinesAndReadsBack()
    {
        QTemporaryDir program;
        BellJournal journal(program.filePath(QStringLiteral("journal")));
        const BellRecord played = record(BellOutcome::Played, at(kToday, 8, 30, 0));
        // A file name may hold a line break on this system. Written as it is, it would split one
        // record into two lines, so the journal must turn it into a space: the name becomes «два
        // файла.mp3».
        BellRecord lineBreakInName = record(BellOutcome::FileMissing, at(kToday, 9, 15, 0),
                                            QStringLiteral("/school/sound/1/begin/два\nфайла.mp3"));
        QCOMPARE(failureOf(journal.append(played)), QString());
        QCOMPARE(failureOf(journal.note(at(kToday, 9, 0, 0),
                                        QStringLiteral("Часы компьютера не синхронизированы"))),
                 QString());
        QCOMPARE(failureOf(journal.append(lineBreakInName)), QString());

        const QString path = program.filePath(QStringLiteral("journal/2026-12-15.txt"));
        QCOMPARE(journal.fileOfDay(kToday), path);
        // Records and notes share the file and stand in the order of the calls, each beginning
        // with its time of day.
        QCOMPARE(linesOf(path),
                 QStringList(
                     {journalLine(played), QStringLiteral("09:00:00 Часы компьютера не синхронизированы"),
                      QStringLiteral("09:15:00 начало урока, схема «Основная»: не прозвенел: звуковой файл "
                                     "не найден, файл /school/sound/1/begin/два файла.mp3")}));
    }

    // The journal is what the bells know of the day: a bell it holds never rings again, and the
    // bells switched off stay off for the rest of that day.
    void knowsTheBellsAndTheSwitchOfItsDay()
    {
        QTemporaryDir program;
        BellJournal journal(program.filePath(QStringLiteral("journal")));
        // Nothing has been written yet. A missing day file means that the bells are on and none
        // has been dealt with.
        QVERIFY(!journal.bellsSwitchedOff(kToday));
        QVERIFY(!journal.holds(at(kToday, 8, 30, 0), QStringLiteral("begin")));
        // A bell passed over as late counts as dealt with too, though it made no sound.
        journal.append(record(BellOutcome::LateAfterResume, at(kToday, 8, 30, 0)));
        QVERIFY(journal.holds(at(kToday, 8, 30, 0), QStringLiteral("begin")));
        // A bell is known by its day, its planned time to the second and its moment. These three
        // checks change one of them at a time, and none may match.
        QVERIFY(!journal.holds(at(kToday, 8, 30, 0), QStringLiteral("end")));
        QVERIFY(!journal.holds(at(kToday, 8, 30, 1), QStringLiteral("begin")));
        QVERIFY(!journal.holds(at(kToday.addDays(1), 8, 30, 0), QStringLiteral("begin")));

        // The last switch of the day counts: off at 10:00, on at 11:00 and off again at 12:00
        // leave the bells off. The next day is not affected.
        journal.noteBellsSwitched(at(kToday, 10, 0, 0), true);
        QVERIFY(journal.bellsSwitchedOff(kToday));
        QVERIFY(!journal.bellsSwitchedOff(kToday.addDays(1)));
        journal.noteBellsSwitched(at(kToday, 11, 0, 0), false);
        QVERIFY(!journal.bellsSwitchedOff(kToday));
        journal.noteBellsSwitched(at(kToday, 12, 0, 0), true);
        QVERIFY(journal.bellsSwitchedOff(kToday));

        // A journal folder that is a link to that folder was never written as this journal.
        const QString linked = program.filePath(QStringLiteral("linked"));
        QVERIFY(QFile::link(program.filePath(QStringLiteral("journal")), linked));
        // Both answers are no although the folder behind the link holds the bell and the switch: a
        // linked folder is refused for reading as it is for writing.
        const BellJournal throughALink(linked);
        QVERIFY(!throughALink.holds(at(kToday, 8, 30, 0), QStringLiteral("begin")));
        QVERIFY(!throughALink.bellsSwitchedOff(kToday));
    }

    // A day an older version began in the school's code page with CR LF is read as before, and the
    // lines added in UTF-8 are read too: a bell of either never rings again.
    void readsADayBegunInTheSchoolsCodePage()
    {
        QTemporaryDir program;
        BellJournal journal(program.path());
        const BellRecord early = record(BellOutcome::Played, at(kToday, 8, 30, 0));
        QFile old(journal.fileOfDay(kToday));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QStringEncoder("windows-1251").encode(journalLine(early) + u"\r\n"));
        // Closing writes out the buffer. The journal opens the file on its own and could otherwise
        // miss the line.
        old.close();
        QVERIFY(journal.holds(early.planned, early.moment));

        // This adds a line to the same file, which now holds two encodings. Decoding the whole
        // file in one of them would garble the other part, so both the new switch and the old bell
        // are asked for.
        journal.noteBellsSwitched(at(kToday, 10, 0, 0), true);
        QVERIFY(journal.bellsSwitchedOff(kToday));
        QVERIFY(journal.holds(early.planned, early.moment));
    }

    void recordBeforeMidnightGoesToItsPlannedDay()
    {
        QTemporaryDir program;
        BellJournal journal(program.path());
        BellRecord late = record(BellOutcome::Played, at(kToday, 23, 59, 59));
        // Rung two seconds after its plan, but on the next day. The planned day decides the file,
        // so a search by the planned time finds the bell there.
        late.played = at(kToday.addDays(1), 0, 0, 1);
        QCOMPARE(failureOf(journal.append(late)), QString());
        QCOMPARE(linesOf(journal.fileOfDay(kToday)), QStringList{journalLine(late)});
        QVERIFY(!QFile::exists(journal.fileOfDay(kToday.addDays(1))));
    }

    void keepsAMonth_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("kept");
        // Counts back from kToday: 31 gives 2026-11-14.txt, the oldest day kept, and 32 gives
        // 2026-11-13.txt, which goes. A negative number gives a day ahead.
        const auto dayFile = [](int daysAgo) {
            return kToday.addDays(-daysAgo).toString(u"yyyy-MM-dd'.txt'");
        };
        QTest::addRow("yesterday") << dayFile(1) << true;
        QTest::addRow("31 days ago") << dayFile(31) << true;
        QTest::addRow("32 days ago") << dayFile(32) << false;
        QTest::addRow("a year ago") << dayFile(365) << false;
        QTest::addRow("tomorrow") << dayFile(-1) << true;
        // From here on the names are not those of a day file, so age does not matter: another
        // ending, 30 February, a month of one digit. Cleaning goes by the exact name and leaves
        // other files alone.
        QTest::addRow("not a journal file") << "notes.txt" << true;
        QTest::addRow("old day, other ending") << QString(dayFile(40) + u".bak") << true;
        QTest::addRow("no such date") << "2025-02-30.txt" << true;
        QTest::addRow("date written otherwise") << "2025-1-05.txt" << true;
    }
    void keepsAMonth()
    {
        QFETCH(QString, name);
        QTemporaryDir program;
        BellJournal journal(program.path());
        QVERIFY(touch(program.filePath(name)));
        // The folder is new for each row, so this is the day's first record and sets off the
        // cleaning.
        QCOMPARE(failureOf(journal.append(record(BellOutcome::Played, at(kToday, 8, 30, 0)))), QString());
        QCOMPARE(QFile::exists(program.filePath(name)), FETCH(bool, kept));
    }

    // Old days go when a day's first record is written, not at every record.
    void removesOldDaysOnTheFirstRecordOfADay()
    {
        QTemporaryDir program;
        BellJournal journal(program.path());
        QCOMPARE(failureOf(journal.append(record(BellOutcome::Played, at(kToday, 8, 30, 0)))), QString());
        // Made after the day's first record, when that day's cleaning has already run, so the
        // second record leaves it in place.
        const QString old = journal.fileOfDay(kToday.addDays(-32));
        QVERIFY(touch(old));
        QCOMPARE(failureOf(journal.append(record(BellOutcome::Played, at(kToday, 9, 15, 0)))), QString());
        QVERIFY(QFile::exists(old));
        // A note counts as a first record too. With the next day begun, the file is 33 days old
        // and goes.
        QCOMPARE(failureOf(journal.note(at(kToday.addDays(1), 7, 0, 0),
                                        QStringLiteral("Звонки на сегодня отключены"))),
                 QString());
        QVERIFY(!QFile::exists(old));
    }

    void tellsOncePerDayAndKind()
    {
        // The folder need not exist, as these answers come from what the object remembers and not
        // from a file.
        BellJournal journal(QStringLiteral("/nonexistent"));
        const QDate tomorrow = kToday.addDays(1);
        // Asking also marks the kind as told: the first call returns true and the same call after
        // it false. The order of these lines therefore matters.
        QVERIFY(journal.firstFailureToday(kToday, BellOutcome::NoAudioDevice));
        QVERIFY(!journal.firstFailureToday(kToday, BellOutcome::NoAudioDevice));
        QVERIFY(journal.firstFailureToday(kToday, BellOutcome::FileMissing));
        // A played bell is no failure, so there is nothing to tell even the first time.
        QVERIFY(!journal.firstFailureToday(kToday, BellOutcome::Played));
        // A new day forgets what was told before, so a cause that lasts is told again.
        // FileMissing, told for kToday, is likewise due again two lines below.
        QVERIFY(journal.firstFailureToday(tomorrow, BellOutcome::NoAudioDevice));
        QVERIFY(!journal.firstFailureToday(tomorrow, BellOutcome::NoAudioDevice));
        QVERIFY(journal.firstFailureToday(tomorrow, BellOutcome::FileMissing));
        // Write failures have a mark of their own, apart from the outcomes, and it too starts
        // afresh on the next day.
        QVERIFY(journal.firstWriteFailureToday(tomorrow));
        QVERIFY(!journal.firstWriteFailureToday(tomorrow));
        QVERIFY(journal.firstFailureToday(kToday.addDays(2), BellOutcome::FileMissing));
        QVERIFY(journal.firstWriteFailureToday(kToday.addDays(2)));
    }

    // What the user was told on a day is found again by a later start of the same day.
    void findsANoteOfTheDay()
    {
        QTemporaryDir program;
        BellJournal journal(program.path());
        const QString clock = QStringLiteral("Часы компьютера не синхронизированы с точным временем.");
        QVERIFY(!journal.holdsNote(kToday, u"Часы компьютера"));
        QCOMPARE(failureOf(journal.append(record(BellOutcome::Played, at(kToday, 8, 30, 0)))), QString());
        QCOMPARE(failureOf(journal.note(at(kToday, 8, 31, 0), clock)), QString());
        QVERIFY(journal.holdsNote(kToday, u"Часы компьютера"));
        // A note is matched from the start of its text, after the time: «Часы компьютера» fits, a
        // word from the middle does not.
        QVERIFY(!journal.holdsNote(kToday, u"компьютера"));
        QVERIFY(!journal.holdsNote(kToday.addDays(1), u"Часы компьютера"));
    }

    void writeFailureGivesAReason_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addRow("journal folder is a file") << Fault::FolderIsAFile;
        QTest::addRow("journal folder is a symbolic link") << Fault::FolderIsALink;
        QTest::addRow("day's file is a symbolic link") << Fault::DayFileIsALink;
        QTest::addRow("day's file is a folder") << Fault::DayFileIsAFolder;
        QTest::addRow("day's file is a named pipe") << Fault::DayFileIsAPipe;
        QTest::addRow("read-only folder") << Fault::ReadOnlyFolder;
        QTest::addRow("record without a date") << Fault::NoDate;
    }
    void writeFailureGivesAReason()
    {
        QFETCH(Fault, fault);
        QTemporaryDir program;
        const QString folder = program.filePath(QStringLiteral("journal"));
        const QString dayFile = folder + QStringLiteral("/2026-12-15.txt");
        // Created for the linked day file alone. In the other cases the check at the end expects
        // it to be missing still.
        const QString target = program.filePath(QStringLiteral("target.txt"));
        BellRecord r = record(BellOutcome::Played, at(kToday, 8, 30, 0));
        const QString elsewhere = program.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(elsewhere));
        if (fault == Fault::FolderIsAFile)
            QVERIFY(touch(folder));
        else if (fault == Fault::FolderIsALink)
            QVERIFY(QFile::link(elsewhere, folder));
        else
            QVERIFY(QDir().mkpath(folder));
        switch (fault) {
        case Fault::FolderIsAFile:
        case Fault::FolderIsALink:
            break;
        case Fault::DayFileIsALink:
            QVERIFY(touch(target));
            QVERIFY(QFile::link(target, dayFile));
            break;
        case Fault::DayFileIsAFolder:
            QVERIFY(QDir().mkdir(dayFile));
            break;
        case Fault::DayFileIsAPipe:
            // Opening a pipe for writing normally waits for a reader, and there is none here.
            // append() must come back with an error instead of hanging.
            QCOMPARE(::mkfifo(QFile::encodeName(dayFile).constData(), 0600), 0);
            break;
        case Fault::ReadOnlyFolder:
            // Root is not bound by the permission bits, so the write would succeed and there would
            // be no failure to look at.
            if (::geteuid() == 0)
                QSKIP("root writes into a read-only folder");
            // The folder may be read and entered but not written, so no day file can be created in
            // it. It stays empty, and the temporary directory can still be removed.
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0500), 0);
            break;
        case Fault::NoDate:
            // Without a valid planned time there is no day, and so no file name to write to.
            r.planned = QDateTime();
            break;
        }
        BellJournal journal(folder);
        const std::optional<QString> error = journal.append(r);
        // A set value means failure, and its text is the reason, so an empty one is not enough.
        QVERIFY(error);
        QVERIFY(!error->isEmpty());
        // Behind the linked day file the target must still hold its one old line, which shows that
        // nothing was written through the link. The check after it does the same for the linked
        // folder.
        QCOMPARE(linesOf(target), fault == Fault::DayFileIsALink ? QStringList{QStringLiteral("old")}
                                                                 : QStringList{QStringLiteral("<missing>")});
        QCOMPARE(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    // A link named as an old day is no file the journal wrote: the link and its target stay.
    void oldDayThatIsALinkStays()
    {
        QTemporaryDir program;
        QTemporaryDir outside;
        const QString target = outside.filePath(QStringLiteral("target.txt"));
        // 40 days is beyond the 31 that are kept, so a plain file of this name would go. The link
        // matches by name and age and is spared because it is a link.
        const QString link = program.filePath(kToday.addDays(-40).toString(u"yyyy-MM-dd'.txt'"));
        QVERIFY(touch(target));
        QVERIFY(QFile::link(target, link));
        BellJournal journal(program.path());
        // The old link does not hinder the day's first record: the write succeeds, and the
        // cleaning runs with it.
        QCOMPARE(failureOf(journal.append(record(BellOutcome::Played, at(kToday, 8, 30, 0)))), QString());
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(linesOf(target), QStringList{QStringLiteral("old")});
    }

    // A journal folder that is a symbolic link is neither written nor cleaned: the old days of
    // the folder it points to stay.
    void linkedFolderIsNotCleaned()
    {
        QTemporaryDir program;
        const QString elsewhere = program.filePath(QStringLiteral("elsewhere"));
        const QString old = elsewhere + u'/' + kToday.addDays(-40).toString(u"yyyy-MM-dd'.txt'");
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(touch(old));
        QVERIFY(QFile::link(elsewhere, program.filePath(QStringLiteral("journal"))));
        BellJournal journal(program.filePath(QStringLiteral("journal")));
        // append() must give a reason here. As the day's first record it would otherwise set off
        // the cleaning, so the folder has to be refused before old days are removed.
        QVERIFY(journal.append(record(BellOutcome::Played, at(kToday, 8, 30, 0))));
        QCOMPARE(linesOf(old), QStringList{QStringLiteral("old")});
    }
};

// No windows are used here, so the tests run without a display.
QTEST_GUILESS_MAIN(TestBellJournal)
#include "test_bell_journal.moc"
