// A simulated school week of the whole program, driven second by second by a fake clock, and the
// days on which the clock jumps: set back, a suspend and resume, the daylight-saving changes.
#include "bells/bell_engine.h"
#include "app/window_wiring.h"
#include "status_strip/status_strip.h"
#include "ui/code_page.h"
#include "settings/settings_window.h"
#include "ui/second_timer.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <ctime>

#include "support/fake_clock.h"
#include "support/fake_media_player.h"
#include "support/fetch.h"
#include "support/running_program.h"

namespace {
// One lesson as a user types it into the editor: minutes of the day; no break after the last one.
struct Lesson {
    int start;
    int end;
    int pause = -1;
};
using Day = QList<Lesson>;

struct Scheme {
    QString name;
    std::array<Day, 7> days; // Monday .. Sunday
};

constexpr int hm(int h, int m)
{
    return h * 60 + m;
}

// The first shift: a zero lesson and four more on weekdays, two on Saturday, nothing on Sunday.
const Day kFirstShiftWeekday{{hm(7, 45), hm(8, 25), 5},
                             {hm(8, 30), hm(9, 15), 10},
                             {hm(9, 25), hm(10, 10), 20},
                             {hm(10, 30), hm(11, 15), 10},
                             {hm(11, 25), hm(12, 10)}};
const Day kFirstShiftSaturday{{hm(8, 30), hm(9, 15), 10}, {hm(9, 25), hm(10, 10)}};
const Day kSecondShift{{hm(13, 0), hm(13, 45), 10}, {hm(13, 55), hm(14, 40), 10}, {hm(14, 50), hm(15, 35)}};

const Scheme kSchemes[] = {
    {QStringLiteral("Первая смена"),
     {kFirstShiftWeekday, kFirstShiftWeekday, kFirstShiftWeekday, kFirstShiftWeekday, kFirstShiftWeekday,
      kFirstShiftSaturday, Day{}}},
    {QStringLiteral("Вторая смена"),
     {kSecondShift, kSecondShift, kSecondShift, kSecondShift, kSecondShift, kSecondShift, Day{}}},
};
constexpr int kSchemeCount = 2;

const QDate kMonday(2026, 12, 14);

// The scheme of a shortened day: two lessons of half an hour on Wednesdays.
const Scheme kShortDay{QStringLiteral("Короткий день"),
                       {Day{}, Day{}, Day{{hm(9, 0), hm(9, 30), 5}, {hm(9, 35), hm(10, 5)}}, Day{}, Day{}, Day{}, Day{}}};

// How the program comes to its next tick after a gap.
enum Landing { Stalled, Slept, ClockSet };
constexpr int kTrackSeconds = 150; // every music track lasts two and a half minutes
constexpr int kDaySeconds = 86400;

QString clockText(int minutes)
{
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QChar(u'0'));
}

// The scheme file as the editor writes it: per lesson, seven groups start:end:length:break:.
QByteArray schemeText(const Scheme& scheme)
{
    QStringList lines;
    for (int i = 0; i < 10; ++i) {
        QString line;
        for (const Day& day : scheme.days) {
            if (i >= day.size()) {
                line += QStringLiteral(" : : : : : :");
                continue;
            }
            const Lesson& l = day[i];
            line += clockText(l.start) + u':' + clockText(l.end) + u':' + QString::number(l.end - l.start)
                    + u':' + (l.pause < 0 ? QStringLiteral(" ") : QString::number(l.pause)) + u':';
        }
        lines << line;
    }
    return schemeFile(lines);
}

QString stamp(const QDateTime& t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Every lesson start, break and end of lessons of `scheme` on `date` after `quietUntil` (seconds of
// the day), as heard.
QStringList bellsOfDay(QDate date, const Scheme& scheme, int quietUntil = -1)
{
    QStringList heard;
    const auto bell = [&](int minutes, const char* folder) {
        if (minutes * 60 > quietUntil)
            heard << stamp(QDateTime(date, QTime(0, 0).addSecs(minutes * 60))) + u' ' + QLatin1String(folder) + u", "
                         + scheme.name;
    };
    for (const Lesson& l : scheme.days[date.dayOfWeek() - 1]) {
        bell(l.start, "begin");
        bell(l.end, l.pause < 0 ? "end" : "peremena");
    }
    return heard;
}

// What a listener expects to hear on one day, and which scheme is in force at its end: every
// lesson start, break and end of lessons of the scheme in force; after the last lesson the next
// scheme takes over and its state at the following second is taken over without a sound.
QStringList expectedDay(QDate date, int& inForce)
{
    QStringList heard;
    int quietUntil = -1; // seconds of the day; bells at or before it are not heard
    for (int turn = 0; turn < kSchemeCount; ++turn) {
        const Day& day = kSchemes[inForce].days[date.dayOfWeek() - 1];
        if (day.isEmpty() || day.last().end * 60 <= quietUntil)
            break;
        heard << bellsOfDay(date, kSchemes[inForce], quietUntil);
        quietUntil = day.last().end * 60 + 1;
        inForce = (inForce + 1) % kSchemeCount;
    }
    return heard;
}

struct Stretch {
    QDateTime from;
    QDateTime to; // excluded
};

// The breaks of a list of expected bells: from each "peremena" bell to the lesson start after it.
QList<Stretch> breaksOf(const QStringList& bells)
{
    const auto moment = [](const QString& bell) {
        return QDateTime::fromString(bell.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    };
    QList<Stretch> breaks;
    for (qsizetype i = 0; i + 1 < bells.size(); ++i)
        if (bells[i].contains(u" peremena, "))
            breaks.append({moment(bells[i]), moment(bells[i + 1])});
    return breaks;
}

bool within(const QList<Stretch>& stretches, const QDateTime& t)
{
    return std::any_of(stretches.cbegin(), stretches.cend(),
                       [&](const Stretch& s) { return s.from <= t && t < s.to; });
}

qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}
} // namespace

class TestSchoolWeek : public QObject {
    Q_OBJECT
    RunningProgram program;
    FakeClock clock{QDateTime(kMonday, QTime(0, 0))};

    QStringList heard;               // "yyyy-MM-dd HH:mm:ss folder, scheme shown" of every announcement
    QList<QDateTime> musicHeardAt;   // every second at which break music played
    QList<QDateTime> musicStartedAt; // every second at which a track began
    qsizetype announcementsSeen = 0;
    qsizetype tracksSeen = 0;
    int musicTimerMs = 0; // time since the music timer last started or fired
    bool musicTimerWasActive = false;
    int trackPlayedSeconds = 0;

    FakeMediaPlayer* announcer() const { return fake(bellEngine->announcementPlayer); }
    FakeMediaPlayer* music() const { return fake(bellEngine->musicPlayer); }
    QString line1() const { return statusStrip->statusText->text().section(QStringLiteral("\r\n"), 0, 0); }
    QString line2() const { return statusStrip->statusText->text().section(QStringLiteral("\r\n"), 1); }

    // The music timer runs on the fake clock: it fires once its interval has passed in whole
    // simulated seconds, counted from the second it was started.
    void driveMusicTimer()
    {
        const bool active = bellEngine->musicTimer->isActive();
        if (!active || !musicTimerWasActive) {
            musicTimerMs = 0;
            musicTimerWasActive = active;
            return;
        }
        musicTimerMs += 1000;
        if (musicTimerMs >= bellEngine->musicTimer->interval()) {
            musicTimerMs = 0;
            bellEngine->musicTick();
        }
    }
    // A playing track ends after its length, as a real one would.
    void driveMusicPlayer()
    {
        if (!music()->isPlaying()) {
            trackPlayedSeconds = 0;
            return;
        }
        if (++trackPlayedSeconds >= kTrackSeconds) {
            trackPlayedSeconds = 0;
            music()->finish();
        }
    }
    // One tick of the program's life at `t`: the status tick as its timer fires it, then the music.
    // Time runs on to `t` as it does while the program runs, however long since the last tick (a
    // busy machine); a time before the last tick means the clock was set back.
    void tickAt(const QDateTime& t)
    {
        const qint64 gap = clock.now().secsTo(t);
        if (gap > 0)
            clock.advanceSeconds(int(gap));
        else
            clock.set(t);
        tick(t);
    }
    // The computer slept until `t`, or its clock was set to `t`, and the tick comes at once.
    void wakeAt(const QDateTime& t, Landing how)
    {
        if (how == Slept)
            clock.sleepSeconds(int(clock.now().secsTo(t)));
        else if (how == ClockSet)
            clock.set(t);
        else
            clock.advanceSeconds(int(clock.now().secsTo(t)));
        tick(t);
    }
    void tick(const QDateTime& t)
    {
        emit bellEngine->statusTimer->timeout();
        driveMusicTimer();
        driveMusicPlayer();
        for (; announcementsSeen < announcer()->started.size(); ++announcementsSeen) {
            const QFileInfo file(announcer()->started[announcementsSeen]);
            heard << stamp(t) + u' ' + (file.exists() ? file.dir().dirName() : QStringLiteral("missing file"))
                         + u", " + line1();
        }
        if (tracksSeen < music()->started.size()) {
            tracksSeen = music()->started.size();
            musicStartedAt << t;
        }
        if (music()->isPlaying())
            musicHeardAt << t;
    }
    void forget()
    {
        heard.clear();
        musicHeardAt.clear();
        musicStartedAt.clear();
    }
    // Ticks every second from `from` up to and including `to`.
    void runThrough(const QDateTime& from, const QDateTime& to)
    {
        for (QDateTime t = from; t <= to; t = t.addSecs(1))
            tickAt(t);
    }
    // The first scheme in force, its status at `t` taken over silently, as after a start on a
    // day whose journal is still empty.
    void restart(const QDateTime& t)
    {
        QDir(program.folder.path(u"journal")).removeRecursively();
        bellEngine->loadScheme(kSchemes[0].name);
        restartLoaded(t);
    }
    void restartLoaded(const QDateTime& t)
    {
        bellEngine->setSchemeInForceNumber(1);
        tickAt(t);
        forget();
    }
    struct GapRun {
        QStringList heardBefore; // in the minute before the gap
        QString shown;           // on the strip at the first tick after it
    };
    // A minute from `from` on Monday, then a gap up to `landing`, then every second up to `until`;
    // `heard` holds what was heard from the landing on.
    GapRun runAcrossAGap(QTime from, Landing how, QTime landing, QTime until)
    {
        const QDateTime before(kMonday, from);
        restart(before);
        runThrough(before.addSecs(1), before.addSecs(60));
        GapRun run{std::exchange(heard, {}), {}};
        wakeAt(QDateTime(kMonday, landing), how);
        run.shown = statusStrip->statusText->text();
        runThrough(QDateTime(kMonday, landing).addSecs(1), QDateTime(kMonday, until));
        return run;
    }
    // The bells of `day` in the journal, each line cut before the file it names.
    QStringList journalBells(const QDate& day) const
    {
        QFile file(program.folder.path(QString(u"journal/" + day.toString(u"yyyy-MM-dd") + u".txt")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList bells;
        for (const QString& line : decodeLocalText(file.readAll()).split(u'\n'))
            if (line.contains(u", схема «"))
                bells << line.section(QStringLiteral(", файл "), 0, 0);
        return bells;
    }
    // Lines of the journal files of the program folder that hold `text`.
    int journalLines(QStringView text) const
    {
        int count = 0;
        const QDir journal(program.folder.path(u"journal"));
        for (const QString& name : journal.entryList(QDir::Files)) {
            QFile file(journal.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                count += int(decodeLocalText(file.readAll()).count(text));
        }
        return count;
    }

  private slots:
    void initTestCase()
    {
        useFakeMediaPlayers();
        for (const char* folder : {"begin", "peremena", "end"})
            for (const char* name : {"1.mp3", "2.mp3", "3.mp3"})
                program.folder.write(
                    QStringLiteral("sound/1/%1/%2").arg(QLatin1String(folder), QLatin1String(name)), "ID3");
        for (const char* name : {"A.mp3", "B.mp3", "C.mp3"})
            program.folder.write(u"music/" + QLatin1String(name), "ID3");
        program.writeList({kSchemes[0].name, kSchemes[1].name});
        for (const Scheme& scheme : kSchemes)
            program.folder.write(u"local/" + scheme.name + u".ini", schemeText(scheme));
        program.start();
        QVERIFY(announcer());
        QVERIFY(music());
        settingsWindow()->announcementsBox->setChecked(true); // announcements
        settingsWindow()->voiceButton->click();      // voice
        settingsWindow()->startRandomButton->click();       // random file at a lesson start
        settingsWindow()->breakRandomButton->click();       // ... at a break
        settingsWindow()->endRandomButton->click();       // ... at the end of lessons
        settingsWindow()->breakInsteadOfEndBox->setChecked(false);
        settingsWindow()->breakMusicBox->setChecked(true); // break music
        settingsWindow()->zeroLessonBox->setChecked(true); // zero lesson
        settingsWindow()->schemesInTurnBox->setChecked(true); // schemes in turn
        QTRY_COMPARE(bellEngine->options().musicFiles.size(), 3); // read once the start has shown its status
        QCOMPARE(int(bellEngine->options().firstLessonIsZero), 1);
    }

    void aWeekSoundsEveryBellOnceAndMusicOnlyInBreaks()
    {
        const QDateTime weekStart(kMonday, QTime(0, 0));
        restart(weekStart);
        QStringList expected;
        int inForce = 0;
        for (int d = 0; d < 7; ++d)
            expected << expectedDay(kMonday.addDays(d), inForce);

        const qint64 rssBefore = residentKiB();
        for (qint64 s = 1; s < 7 * kDaySeconds; ++s)
            tickAt(weekStart.addSecs(s));
        const qint64 rssAfter = residentKiB();

        QCOMPARE(heard, expected);
        QCOMPARE(expected.size(), 5 * (10 + 6) + 4 + 6); // weekdays: 10 + 6 bells, Saturday: 4 + 6
        QCOMPARE(journalLines(u": прозвенел"), expected.size());
        QCOMPARE(inForce, 0);
        QCOMPARE(bellEngine->schemeInForceNumber(), 1);

        const QList<Stretch> breaks = breaksOf(expected);
        QList<QDateTime> musicOutsideBreaks;
        for (const QDateTime& t : std::as_const(musicHeardAt))
            if (!within(breaks, t))
                musicOutsideBreaks << t;
        QCOMPARE(musicOutsideBreaks, QList<QDateTime>{});
        // Every break has its music, starting seven seconds in.
        QList<QDateTime> firstTracksDue;
        QList<QDateTime> firstTracksHeard;
        for (const Stretch& b : breaks) {
            firstTracksDue << b.from.addSecs(7);
            const auto it = std::find_if(musicStartedAt.cbegin(), musicStartedAt.cend(),
                                         [&](const QDateTime& t) { return within({b}, t); });
            firstTracksHeard << (it == musicStartedAt.cend() ? QDateTime() : *it);
        }
        QCOMPARE(firstTracksHeard, firstTracksDue);
        // The three tracks take turns, across breaks too.
        const QStringList& tracks = bellEngine->options().musicFiles;
        for (qsizetype i = 1; i < music()->started.size(); ++i)
            QCOMPARE(music()->started[i],
                     tracks[(tracks.indexOf(music()->started[i - 1]) + 1) % tracks.size()]);

        // A week of ticks leaves the memory where it was; a leak of even a hundred bytes a tick would
        // show as 60 MiB.
#if !defined(__SANITIZE_ADDRESS__)
        QVERIFY2(rssBefore > 0 && rssAfter - rssBefore < 20 * 1024,
                 qPrintable(QStringLiteral("resident memory %1 KiB -> %2 KiB").arg(rssBefore).arg(rssAfter)));
#else
        Q_UNUSED(rssBefore);
        Q_UNUSED(rssAfter); // freed memory is held back by the sanitizer, so residence says nothing here
#endif
    }

    // After the clock was set or the computer slept, a bell whose moment is gone stays silent; a
    // program that only came late to its tick (a stalled, busy machine) rings it late.
    // With schemes in turn, a start takes the shift whose day is still ahead.
    void aStartBetweenShiftsTakesTheShiftStillAhead_data()
    {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QString>("inForce");
        QTest::addColumn<QTime>("nextBell"); // none after both shifts
        QTest::addColumn<QString>("announcement");
        const QString first = kSchemes[0].name;
        const QString second = kSchemes[1].name;
        QTest::addRow("before the first shift") << QTime(7, 0) << first << QTime(7, 45) << "begin";
        QTest::addRow("in the first shift") << QTime(9, 0) << first << QTime(9, 15) << "peremena";
        QTest::addRow("between the shifts") << QTime(12, 30) << second << QTime(13, 0) << "begin";
        QTest::addRow("in the second shift") << QTime(14, 0) << second << QTime(14, 40) << "peremena";
        QTest::addRow("after both: the first, as a program that ran all day")
            << QTime(16, 0) << first << QTime() << "";
    }
    void aStartBetweenShiftsTakesTheShiftStillAhead()
    {
        const QDateTime start(kMonday, FETCH(QTime, start));
        QDir(program.folder.path(u"journal")).removeRecursively();
        clock.set(start);
        bellEngine->selectAtNextListRead({});
        bellEngine->loadSchemeList();
        tickAt(start.addSecs(1));
        QCOMPARE(line1(), FETCH(QString, inForce));
        forget();
        const QTime nextBell = FETCH(QTime, nextBell);
        if (!nextBell.isValid())
            return;
        runThrough(start.addSecs(2), QDateTime(kMonday, nextBell.addSecs(2)));
        QCOMPARE(heard.value(0), QString(stamp(QDateTime(kMonday, nextBell)) + u' ' + FETCH(QString, announcement)
                                         + u", " + FETCH(QString, inForce)));
    }

    // Lesson 10:12-10:13 with a break of 3 minutes, the next lesson at 10:14: the break runs past
    // the next start, and that lesson is rung in when the break ends.
    void aBreakOverrunningTheNextStartRingsTheLessonInWhenItEnds()
    {
        Scheme overrun{QStringLiteral("Сбой"), {}};
        overrun.days[0] = Day{{hm(10, 12), hm(10, 13), 3}, {hm(10, 14), hm(10, 59)}};
        program.folder.write(QStringLiteral("local/Сбой.ini"), schemeText(overrun));
        bellEngine->loadScheme(overrun.name);
        restartLoaded(QDateTime(kMonday, QTime(10, 12, 30)));
        runThrough(QDateTime(kMonday, QTime(10, 12, 31)), QDateTime(kMonday, QTime(10, 14, 1)));
        QCOMPARE(line2(), QStringLiteral("Перемена. 1 урок через 2 мин. в 10:16"));
        runThrough(QDateTime(kMonday, QTime(10, 14, 2)), QDateTime(kMonday, QTime(10, 16, 5)));
        const auto at = [](int h, int m, const char* folder) {
            return QString(stamp(QDateTime(kMonday, QTime(h, m))) + u' ' + QLatin1String(folder) + u", "
                           + kSchemes[0].name);
        };
        QCOMPARE(heard, QStringList({at(10, 13, "peremena"), at(10, 16, "begin")}));
    }

    // Lesson 10:00-10:10 with a break of 5 minutes, a lesson listed at 10:12-10:14 wholly inside
    // it, the next at 10:20: the break runs on to 10:20, and the covered lesson's start has its line
    // in the journal instead of a bell.
    void aLessonWhollyInsideABreakIsJournalledNotRung()
    {
        Scheme covered{QStringLiteral("Накладка"), {}};
        covered.days[0] = Day{{hm(10, 0), hm(10, 10), 5}, {hm(10, 12), hm(10, 14), 6}, {hm(10, 20), hm(10, 40)}};
        program.folder.write(u"local/" + covered.name + u".ini", schemeText(covered));
        QDir(program.folder.path(u"journal")).removeRecursively();
        bellEngine->loadScheme(covered.name);
        restartLoaded(QDateTime(kMonday, QTime(9, 59, 50)));
        runThrough(QDateTime(kMonday, QTime(9, 59, 51)), QDateTime(kMonday, QTime(10, 13)));
        QCOMPARE(line2(), QStringLiteral("Перемена. 2 урок через 8 мин. в 10:20")); // the zero lesson is on
        runThrough(QDateTime(kMonday, QTime(10, 13, 1)), QDateTime(kMonday, QTime(10, 40, 1)));
        const auto at = [](int h, int m, const char* folder) {
            return QString(stamp(QDateTime(kMonday, QTime(h, m))) + u' ' + QLatin1String(folder) + u", "
                           + kSchemes[0].name);
        };
        QCOMPARE(heard, QStringList({at(10, 0, "begin"), at(10, 10, "peremena"), at(10, 20, "begin"),
                                     at(10, 40, "end")}));
        // The strip and the journal name the scheme of the list entry in force.
        QVERIFY(journalBells(kMonday).contains(u"10:12:00 начало урока, схема «" + kSchemes[0].name
                                               + u"»: не прозвенел: урок целиком приходится на перемену перед ним, "
                                                 u"проверьте схему"));
        QCOMPARE(journalBells(kMonday).size(), 5);
    }

    void afterAGapTheStatusIsRightAndEveryDueBellRingsOnce_data()
    {
        QTest::addColumn<QTime>("from");
        QTest::addColumn<int>("how");
        QTest::addColumn<QTime>("landing");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QTime>("until");
        QTest::addColumn<QStringList>("expected");
        const auto at = [](int h, int m, int s, const char* folder,
                           const QString& scheme = kSchemes[0].name) {
            return QString(stamp(QDateTime(kMonday, QTime(h, m, s))) + u' ' + QLatin1String(folder) + u", "
                           + scheme);
        };
        QTest::addRow("clock set back an hour in a break, into the zero lesson")
            << QTime(9, 19) << int(ClockSet) << QTime(8, 20)
            << QStringLiteral("Первая смена\r\nИдет 0 урок до 8:25. До конца 6 мин.") << QTime(8, 30, 5)
            << QStringList{at(8, 25, 0, "peremena"), at(8, 30, 0, "begin")};
        QTest::addRow("clock set back an hour in a lesson")
            << QTime(9, 59) << int(ClockSet) << QTime(9, 0)
            << QStringLiteral("Первая смена\r\nИдет 1 урок до 9:15. До конца 16 мин.") << QTime(9, 25, 5)
            << QStringList{at(9, 15, 0, "peremena"), at(9, 25, 0, "begin")};
        QTest::addRow("suspended in a lesson, resumed in the break")
            << QTime(9, 13) << int(Slept) << QTime(9, 20)
            << QStringLiteral("Первая смена\r\nПеремена. 2 урок через 6 мин. в 9:25") << QTime(9, 25, 5)
            << QStringList{at(9, 25, 0, "begin")};
        QTest::addRow("resumed two seconds after the bell")
            << QTime(9, 13) << int(Slept) << QTime(9, 15, 2)
            << QStringLiteral("Первая смена\r\nПеремена. 2 урок через 10 мин. в 9:25") << QTime(9, 16)
            << QStringList{at(9, 15, 2, "peremena")};
        QTest::addRow("suspended in the last lesson, resumed after it")
            << QTime(12, 0) << int(Slept) << QTime(12, 30) << QStringLiteral("Первая смена\r\nВсё.") << QTime(13, 0, 5)
            << QStringList{at(13, 0, 0, "begin", kSchemes[1].name)};
        QTest::addRow("suspended over a break, resumed in the next lesson")
            << QTime(8, 40) << int(Slept) << QTime(9, 40)
            << QStringLiteral("Первая смена\r\nИдет 2 урок до 10:10. До конца 31 мин.") << QTime(10, 10, 5)
            << QStringList{at(10, 10, 0, "peremena")};
        QTest::addRow("clock set forward over a bell")
            << QTime(9, 13) << int(ClockSet) << QTime(9, 16)
            << QStringLiteral("Первая смена\r\nПеремена. 2 урок через 10 мин. в 9:25") << QTime(9, 25, 5)
            << QStringList{at(9, 25, 0, "begin")};
        QTest::addRow("stalled 9 s across a lesson start")
            << QTime(9, 23, 55) << int(Stalled) << QTime(9, 25, 4)
            << QStringLiteral("Первая смена\r\nИдет 2 урок до 10:10. До конца 45 мин.") << QTime(9, 26)
            << QStringList{at(9, 25, 4, "begin")};
        QTest::addRow("stalled 3 minutes across a break start")
            << QTime(9, 13) << int(Stalled) << QTime(9, 16, 30)
            << QStringLiteral("Первая смена\r\nПеремена. 2 урок через 9 мин. в 9:25") << QTime(9, 25, 5)
            << QStringList{at(9, 16, 30, "peremena"), at(9, 25, 0, "begin")};
        QTest::addRow("stalled across a whole break: the next lesson is rung in")
            << QTime(9, 10) << int(Stalled) << QTime(9, 26)
            << QStringLiteral("Первая смена\r\nИдет 2 урок до 10:10. До конца 45 мин.") << QTime(9, 27)
            << QStringList{at(9, 26, 0, "begin")};
        QTest::addRow("suspended eight hours")
            << QTime(8, 40) << int(Slept) << QTime(16, 40)
            << QStringLiteral("Первая смена\r\nВсё.") << QTime(16, 41) << QStringList{};
    }
    void afterAGapTheStatusIsRightAndEveryDueBellRingsOnce()
    {
        const GapRun run =
            runAcrossAGap(FETCH(QTime, from), Landing(FETCH(int, how)), FETCH(QTime, landing), FETCH(QTime, until));
        QCOMPARE(run.heardBefore, QStringList{});
        QCOMPARE(run.shown, FETCH(QString, shown));
        QCOMPARE(heard.join(u", "), FETCH(QStringList, expected).join(u", "));
    }

    // Every bell that fell due during a gap has one line in the journal: the bell of now rings or
    // says why not, the ones before it were passed by. A bell the journal holds for the day never
    // rings again when the clock is set back behind it.
    void everyBellDueInAGapHasOneJournalLine_data()
    {
        QTest::addColumn<QTime>("from");
        QTest::addColumn<int>("how");
        QTest::addColumn<QTime>("landing");
        QTest::addColumn<QTime>("until");
        QTest::addColumn<QStringList>("journal");
        const auto line = [](const char* time, const char* moment, const QString& outcome) -> QString {
            return QLatin1String(time) + u' ' + QString::fromUtf8(moment) + u", схема «" + kSchemes[0].name + u"»: "
                   + outcome;
        };
        const QString late = QStringLiteral("не прозвенел: его время прошло, пока компьютер спал или переводились часы");
        QTest::addRow("suspended over a break, resumed in the next lesson")
            << QTime(8, 40) << int(Slept) << QTime(9, 40) << QTime(9, 41)
            << QStringList{line("09:15:00", "перемена", late), line("09:25:00", "начало урока", late)};
        QTest::addRow("clock set forward over five bells")
            << QTime(8, 10) << int(ClockSet) << QTime(10, 20) << QTime(10, 21)
            << QStringList{line("08:25:00", "перемена", late), line("08:30:00", "начало урока", late),
                           line("09:15:00", "перемена", late), line("09:25:00", "начало урока", late),
                           line("10:10:00", "перемена", late)};
        QTest::addRow("stalled across a whole break")
            << QTime(9, 10) << int(Stalled) << QTime(9, 26) << QTime(9, 27)
            << QStringList{line("09:15:00", "перемена",
                                QStringLiteral("не прозвенел: пропущен, уже наступило время следующего звонка")),
                           line("09:25:00", "начало урока", QStringLiteral("прозвенел в 09:26:00"))};
        QTest::addRow("clock set back ten seconds, three seconds after a bell")
            << QTime(9, 14, 3) << int(ClockSet) << QTime(9, 14, 53) << QTime(9, 15, 30)
            << QStringList{line("09:15:00", "перемена", QStringLiteral("прозвенел в 09:15:00"))};
    }
    void everyBellDueInAGapHasOneJournalLine()
    {
        runAcrossAGap(FETCH(QTime, from), Landing(FETCH(int, how)), FETCH(QTime, landing), FETCH(QTime, until));
        QCOMPARE(journalBells(kMonday).join(u"\n"), FETCH(QStringList, journal).join(u"\n"));
    }

    // Putting a scheme in force again a moment before a bell (a save, the settings closed, the list
    // read anew after a download during which the bells stood still) takes over the status of the
    // moment before: the bell that falls due meanwhile still rings.
    void aSchemePutInForceJustBeforeABellKeepsTheBell_data()
    {
        QTest::addColumn<int>("secondsWithoutTicks");
        QTest::addColumn<QString>("how");
        QTest::addRow("settings closed") << 0 << "close";
        QTest::addRow("scheme saved") << 0 << "save";
        QTest::addRow("list read anew after 5 s without ticks") << 5 << "reload";
    }
    void aSchemePutInForceJustBeforeABellKeepsTheBell()
    {
        const QDateTime before(kMonday, QTime(9, 14, 50));
        restart(before);
        runThrough(before.addSecs(1), QDateTime(kMonday, QTime(9, 14, 59)));
        settingsWindow()->show();
        settingsWindow()->schemeList->setCurrentRow(0);
        clock.advanceSeconds(FETCH(int, secondsWithoutTicks));
        const QString how = FETCH(QString, how);
        if (how == u"close")
            settingsWindow()->close();
        else if (how == u"save")
            settingsWindow()->saveScheme();
        else
            bellEngine->loadSchemeList();
        settingsWindow()->hide();
        const QDateTime next = clock.now().addSecs(1);
        runThrough(next, next.addSecs(5));
        QCOMPARE(heard, QStringList{stamp(next) + u" peremena, " + kSchemes[0].name});
        QCOMPARE(journalBells(kMonday).size(), 1);
    }

    // With schemes in turn, a scheme the user only looked at in the settings does not take the place
    // of the shift in force, and the list shows which scheme the bells follow.
    void closingTheSettingsKeepsTheShiftInTurn()
    {
        const QDateTime t(kMonday, QTime(13, 30));
        QDir(program.folder.path(u"journal")).removeRecursively();
        clock.set(t);
        bellEngine->selectAtNextListRead({});
        bellEngine->loadSchemeList();
        tickAt(t.addSecs(1));
        forget();
        QCOMPARE(line1(), kSchemes[1].name);
        settingsWindow()->show();
        settingsWindow()->schemeList->setCurrentRow(0); // the first shift, to look at
        QVERIFY(settingsWindow()->schemeList->item(1)->font().bold());
        QVERIFY(!settingsWindow()->schemeList->item(0)->font().bold());
        settingsWindow()->close();
        runThrough(t.addSecs(2), QDateTime(kMonday, QTime(13, 55, 1)));
        QCOMPARE(line1(), kSchemes[1].name);
        const auto at = [](int h, int m, const char* folder) {
            return QString(stamp(QDateTime(kMonday, QTime(h, m))) + u' ' + QLatin1String(folder) + u", "
                           + kSchemes[1].name);
        };
        QCOMPARE(heard, QStringList({at(13, 45, "peremena"), at(13, 55, "begin")}));
    }

    // "No bells today" outlasts a restart later that day (a logout, a crash), not into the next day.
    void noBellsTodayOutlastsARestartOfTheSameDay()
    {
        const QDateTime t(kMonday, QTime(10, 0));
        restart(t);
        bellEngine->setNoBellsToday(true);
        BellEngine* running = bellEngine;
        clock.advanceSeconds(60);
        bool offAfterRestart = false;
        {
            BellEngine restarted;
            offAfterRestart = restarted.noBellsToday();
        }
        clock.set(QDateTime(kMonday.addDays(1), QTime(7, 0)));
        bool offNextDay = true;
        {
            BellEngine nextDay;
            offNextDay = nextDay.noBellsToday();
        }
        bellEngine = running;
        clock.set(t);
        bellEngine->setNoBellsToday(false);
        QVERIFY(offAfterRestart);
        QVERIFY(!offNextDay);
    }

    void daylightSavingChangesNeitherDoubleNorMissABell_data()
    {
        QTest::addColumn<QDate>("saturday");
        QTest::addColumn<QTime>("wallClockAfterTheChange");
        QTest::addRow("clocks go forward") << QDate(2027, 3, 27) << QTime(3, 0);
        QTest::addRow("clocks go back") << QDate(2026, 10, 24) << QTime(2, 0);
    }
    void daylightSavingChangesNeitherDoubleNorMissABell()
    {
        QFETCH(QDate, saturday);
        const QDate sunday = saturday.addDays(1);
        const QDate monday = saturday.addDays(2);
        const QDateTime evening(saturday, QTime(20, 0));
        restart(evening);
        QDateTime t = evening;
        // Up to the change: the wall clock runs on second by second through the night.
        while (t.offsetFromUtc() == evening.offsetFromUtc()) {
            t = t.addSecs(1);
            tickAt(t);
        }
        QCOMPARE(t.date(), sunday);
        QCOMPARE(t.time(), FETCH(QTime, wallClockAfterTheChange));
        QCOMPARE(line2(), QStringLiteral("Список звонков пуст"));
        runThrough(t.addSecs(1), QDateTime(monday, QTime(8, 30, 5)));
        const auto at = [&](int h, int m, const char* folder) -> QString {
            return stamp(QDateTime(monday, QTime(h, m))) + u' ' + QLatin1String(folder) + u", "
                   + kSchemes[0].name;
        };
        QCOMPARE(heard, QStringList({at(7, 45, "begin"), at(8, 25, "peremena"), at(8, 30, "begin")}));
        QCOMPARE(line2(), QStringLiteral("Идет 1 урок до 9:15. До конца 45 мин."));
    }

    // The next week has a holiday on Tuesday, a shortened day on Wednesday, and on Thursday the
    // bells are switched off for the day at ten, on again at twenty past eleven, and off once more
    // after the lessons, which lasts only until midnight. One shift, so that the day of each scheme
    // is plain to see.
    void aWeekWithAHolidayAShortDayAndADayWithoutBells()
    {
        const QDate monday = kMonday.addDays(7);
        const QDate tuesday = monday.addDays(1);
        const QDate wednesday = monday.addDays(2);
        const QDate thursday = monday.addDays(3);
        const QDate friday = monday.addDays(4);
        settingsWindow()->schemesInTurnBox->setChecked(false);
        program.writeList({kSchemes[0].name, kSchemes[1].name, kShortDay.name});
        program.folder.write(u"local/" + kShortDay.name + u".ini", schemeText(kShortDay));
        program.folder.write(QStringLiteral("local/kalendar.ini"),
                             encodeLocalText(QStringLiteral("22.12.2026;без звонков;День здоровья\r\n"
                                                            "23.12.2026;по схеме Короткий день;Педсовет\r\n")));
        clock.set(QDateTime(monday, QTime(0, 0)));
        bellEngine->selectAtNextListRead(kSchemes[0].name);
        bellEngine->loadSchemeList();
        restart(QDateTime(monday, QTime(0, 0)));
        const int silencedBefore = journalLines(u"звонки на сегодня отключены");

        runThrough(QDateTime(monday, QTime(0, 0, 1)), QDateTime(tuesday, QTime(10, 0)));
        QCOMPARE(statusStrip->statusText->text(), QStringLiteral("Каникулы\r\nДень здоровья"));
        runThrough(QDateTime(tuesday, QTime(10, 0, 1)), QDateTime(wednesday, QTime(9, 10)));
        QCOMPARE(line1(), kShortDay.name);
        QCOMPARE(line2(), QStringLiteral("Идет 0 урок до 9:30. До конца 21 мин.")); // the zero lesson is on
        runThrough(QDateTime(wednesday, QTime(9, 10, 1)), QDateTime(thursday, QTime(10, 0)));
        bellEngine->setNoBellsToday(true);
        runThrough(QDateTime(thursday, QTime(10, 0, 1)), QDateTime(thursday, QTime(10, 5)));
        QCOMPARE(line1(), kSchemes[0].name + u" (без звонков до конца дня)");
        QCOMPARE(line2(), QStringLiteral("Идет 2 урок до 10:10. До конца 6 мин."));
        runThrough(QDateTime(thursday, QTime(10, 5, 1)), QDateTime(thursday, QTime(11, 20)));
        bellEngine->setNoBellsToday(false);
        runThrough(QDateTime(thursday, QTime(11, 20, 1)), QDateTime(thursday, QTime(12, 30)));
        bellEngine->setNoBellsToday(true);
        runThrough(QDateTime(thursday, QTime(12, 30, 1)), QDateTime(friday, QTime(23, 59, 59)));
        QVERIFY(!bellEngine->noBellsToday());

        QStringList expected = bellsOfDay(monday, kSchemes[0]) + bellsOfDay(wednesday, kShortDay);
        for (const QString& bell : bellsOfDay(thursday, kSchemes[0]))
            if (bell < stamp(QDateTime(thursday, QTime(10, 0))) || bell > stamp(QDateTime(thursday, QTime(11, 20))))
                expected << bell;
        expected << bellsOfDay(friday, kSchemes[0]);
        QCOMPARE(heard, expected);
        QCOMPARE(journalLines(u"звонки на сегодня отключены") - silencedBefore, 3); // 10:10, 10:30, 11:15
        QFile holiday(program.folder.path(u"journal/2026-12-22.txt"));
        if (holiday.open(QIODevice::ReadOnly)) // a note of the clock may be there, no bell
            QVERIFY(!decodeLocalText(holiday.readAll()).contains(u"схема «"));
        const auto musicOn = [&](const QDateTime& from, const QDateTime& to) {
            return std::count_if(musicHeardAt.cbegin(), musicHeardAt.cend(),
                                 [&](const QDateTime& t) { return from <= t && t < to; });
        };
        QCOMPARE(musicOn(QDateTime(tuesday, QTime(0, 0)), QDateTime(wednesday, QTime(0, 0))), 0);
        QCOMPARE(musicOn(QDateTime(thursday, QTime(10, 0)), QDateTime(thursday, QTime(11, 20))), 0);
        QVERIFY(musicOn(QDateTime(friday, QTime(10, 10)), QDateTime(friday, QTime(10, 30))) > 0);

        program.folder.write(QStringLiteral("local/kalendar.ini"), QByteArray());
        program.writeList({kSchemes[0].name, kSchemes[1].name});
        bellEngine->loadSchemeList();
        settingsWindow()->schemesInTurnBox->setChecked(true);
    }
};

int main(int argc, char** argv)
{
    // A zone with daylight saving, for the nights the clocks change.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QApplication app(argc, argv);
    TestSchoolWeek test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_school_week.moc"
