/*
 * Checks how a day's lesson times turn into a status, a countdown and a line of text. Small
 * schemes built here go to computeLessonStatus with a day and a second of that day. Its result is
 * compared directly or passed on to statusSecondLine, which must get the same scheme and day to
 * word it. The last tests ask statusChangesBetween for the changes in a span of time, and one of
 * them replays that span second by second through computeLessonStatus to get the expected list.
 * Each test builds its own scheme, so they can run in any order.
 */
#include "bells/lesson_status.h"

#include <QTest>

#include "support/fetch.h"

namespace {
// Monday: lessons 8:30-9:15 (break 10), 9:25-10:10 (break 20), 10:30-11:15 (last).
SchemeTimes mondayScheme()
{
    SchemeTimes z;
    // Rows count from 0 while the reported lesson number counts from 1, so row 0 is lesson 1. The
    // three entries of a row filled here are the start, the end and the break length in minutes,
    // as day 1 reads them.
    const auto set = [&](int lesson, const char* start, const char* end, const char* pause) {
        z[lesson][0] = QString::fromLatin1(start);
        z[lesson][1] = QString::fromLatin1(end);
        z[lesson][2] = QString::fromLatin1(pause);
    };
    set(0, "8:30", "9:15", "10");
    set(1, "9:25", "10:10", "20");
    set(2, "10:30", "11:15", "");
    return z;
}

// Monday: 10:00-10:10 (break 5), 10:12-10:14 (break 6), 10:20-10:40 (last).
SchemeTimes coveredLessonScheme()
{
    SchemeTimes z;
    // The first break would end at 10:15, which is after lesson 2 has already ended at 10:14.
    // Lesson 2's own break of 6 minutes then reaches exactly 10:20, the start of lesson 3.
    const char* lessons[][3] = {{"10:00", "10:10", "5"}, {"10:12", "10:14", "6"}, {"10:20", "10:40", ""}};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            z[i][k] = QString::fromLatin1(lessons[i][k]);
    return z;
}

// Seconds since midnight, the unit of the moments passed in and of bellMoment: at(9, 15) is 33300.
int at(int h, int m, int s = 0) { return h * 3600 + m * 60 + s; }

// The 0 is zeroLesson, which leaves lesson numbers as they are. The first text is shown after the
// last lesson, the second while the first lesson is still too far off for a countdown.
const StatusTexts kTexts{0, QStringLiteral("Уроки закончились."), QStringLiteral("Уроки еще не начались. Ожидайте.")};
} // namespace

class TestLessonStatus : public QObject {
    Q_OBJECT
private slots:
    // The rows sit on both sides of the boundaries. A stretch includes its first second and
    // excludes its last: 9:15:00 is already the break, 9:24:59 still is, and 9:25:00 is lesson 2.
    // Before the day starts the lesson is 1, and after it ends the number of the last lesson
    // stays.
    void statusAtMoments_data()
    {
        QTest::addColumn<int>("secondOfDay");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("lesson");
        QTest::addRow("midnight") << 0 << 1 << 1;
        QTest::addRow("one second before the first lesson") << at(8, 29, 59) << 1 << 1;
        QTest::addRow("exact start of lesson 1") << at(8, 30) << 2 << 1;
        QTest::addRow("exact end of lesson 1") << at(9, 15) << 3 << 1;
        QTest::addRow("last second of the break") << at(9, 24, 59) << 3 << 1;
        QTest::addRow("exact end of the break") << at(9, 25) << 2 << 2;
        QTest::addRow("exact end of the last lesson") << at(11, 15) << 4 << 3;
        QTest::addRow("late evening") << at(23, 59, 59) << 4 << 3;
    }
    void statusAtMoments()
    {
        const LessonStatus s = computeLessonStatus(mondayScheme(), 1, FETCH(int, secondOfDay));
        QCOMPARE(s.status, FETCH(int, status));
        QCOMPARE(s.lesson, FETCH(int, lesson));
    }

    void emptyDayHasNoStatus()
    {
        // The scheme fills only day 1, so day 2 finds no times even at 9:00, when day 1 has a
        // lesson running.
        QCOMPARE(computeLessonStatus(mondayScheme(), 2, at(9, 0)).status, 0);
        // A default status is enough here, since the text for an empty list does not depend on a
        // computed one.
        QCOMPARE(statusSecondLine({}, mondayScheme(), 2, kTexts), QStringLiteral("Список звонков пуст"));
    }

    void gapBetweenBreakAndNextLessonMatchesNothing()
    {
        SchemeTimes z = mondayScheme();
        z[0][2] = QStringLiteral("5"); // break ends 9:20, lesson 2 starts 9:25
        // 9:22 lies after the break and before the lesson, so neither claims it. The result is
        // status 0, not a break stretched to the next start.
        QCOMPARE(computeLessonStatus(z, 1, at(9, 22)).status, 0);
    }

    // The figure is the number of whole minutes left plus one: 14:30 gives 15, and exactly 2:00
    // gives 3. Below one minute the same rule applies to seconds, so 0:59 gives 60 and 0:01 gives
    // 2. bellNear turns true only once less than two minutes remain, so 2:00 is false and 1:59 is
    // true.
    void countdown_data()
    {
        QTest::addColumn<int>("secondOfDay");
        QTest::addColumn<int>("figure");
        // Qt Test stores a plain string literal streamed into a row as a QString decoded from
        // UTF-8, so the Cyrillic units match this column's type.
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("bellNear");
        // lesson 1 ends at 9:15
        QTest::addRow("14:30 left") << at(9, 0, 30) << 15 << "мин." << false;
        QTest::addRow("2:00 left") << at(9, 13) << 3 << "мин." << false;
        QTest::addRow("1:59 left") << at(9, 13, 1) << 2 << "мин." << true;
        QTest::addRow("1:00 left") << at(9, 14) << 2 << "мин." << true;
        QTest::addRow("0:59 left") << at(9, 14, 1) << 60 << "с." << true;
        QTest::addRow("0:01 left") << at(9, 14, 59) << 2 << "с." << true;
    }
    void countdown()
    {
        const LessonStatus s = computeLessonStatus(mondayScheme(), 1, FETCH(int, secondOfDay));
        QCOMPARE(s.figure, FETCH(int, figure));
        QCOMPARE(s.unit, FETCH(QString, unit));
        QCOMPARE(s.bellNear, FETCH(bool, bellNear));
    }

    void texts_data()
    {
        QTest::addColumn<int>("secondOfDay");
        QTest::addColumn<int>("zeroLesson");
        QTest::addColumn<QString>("text");
        QTest::addRow("lesson") << at(8, 40, 30) << 0 << "Идет 1 урок до 9:15. До конца 35 мин.";
        QTest::addRow("break") << at(9, 20, 30) << 0 << "Перемена. 2 урок через 5 мин. в 9:25";
        // With zeroLesson at 1 the numbers shown drop by one, so lesson 1 reads as 0 and the break
        // announces lesson 1 instead of 2. The times and the countdown stay the same.
        QTest::addRow("zero lesson: lesson") << at(8, 40, 30) << 1 << "Идет 0 урок до 9:15. До конца 35 мин.";
        QTest::addRow("zero lesson: break") << at(9, 20, 30) << 1 << "Перемена. 1 урок через 5 мин. в 9:25";
        // 25 minutes ahead still gives the waiting text, while 19:10 ahead in the next row gives a
        // countdown.
        QTest::addRow("25 min ahead") << at(8, 5) << 0 << "Уроки еще не начались. Ожидайте.";
        QTest::addRow("19:10 ahead") << at(8, 10, 50) << 0 << "Уроки начнутся через 20 мин. в 8:30";
        // 44 seconds remain until 8:30, and the figure shows one more.
        QTest::addRow("45 s ahead") << at(8, 29, 16) << 0 << "Уроки начнутся через 45 с. в 8:30";
        // Guards the hour part: 1 h 0:30 ahead has no whole minutes beyond the hour, so a check
        // that looked at the minutes alone would take the first lesson to be near.
        QTest::addRow("1 h 0:30 ahead") << at(7, 29, 30) << 0 << "Уроки еще не начались. Ожидайте.";
        QTest::addRow("after lessons") << at(12, 0) << 0 << "Уроки закончились.";
    }
    void texts()
    {
        const SchemeTimes z = mondayScheme();
        const int secondOfDay = FETCH(int, secondOfDay);
        // A copy, because kTexts is constant and shared by the other tests.
        StatusTexts texts = kTexts;
        texts.zeroLesson = FETCH(int, zeroLesson);
        QCOMPARE(statusSecondLine(computeLessonStatus(z, 1, secondOfDay), z, 1, texts), FETCH(QString, text));
    }

    // Each row spoils one entry of the Monday scheme. What follows depends on which one: a lost
    // start of lesson 2 ends the day after lesson 1, a lost end leaves the running lesson without
    // a status, and a lost break makes its lesson the last. A lost start of lesson 1 leaves the
    // early morning without a status, yet lesson 2 is still found at 9:30.
    void entriesThatAreNoTimeCountAsEmpty_data()
    {
        QTest::addColumn<int>("lesson");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("junk");
        QTest::addColumn<int>("secondOfDay");
        QTest::addColumn<int>("status");
        QTest::addRow("hour and colon only ends the day before it") << 1 << 0 << "9:" << at(9, 30) << 4;
        QTest::addRow("words as end") << 1 << 1 << "abc" << at(9, 30) << 0;
        QTest::addRow("words as break") << 0 << 2 << "ten" << at(9, 16) << 4;
        QTest::addRow("empty start of lesson 1") << 0 << 0 << "" << at(7, 0) << 0;
        QTest::addRow("empty start of lesson 1, later lesson runs") << 0 << 0 << "" << at(9, 30) << 2;
    }
    void entriesThatAreNoTimeCountAsEmpty()
    {
        SchemeTimes z = mondayScheme();
        z[FETCH(int, lesson)][FETCH(int, entry)] = FETCH(QString, junk);
        const LessonStatus s = computeLessonStatus(z, 1, FETCH(int, secondOfDay));
        QCOMPARE(s.status, FETCH(int, status));
        // The text must not break off after the word for "at" with no time behind it, which is
        // what an unreadable start or end could leave.
        QVERIFY(!statusSecondLine(s, z, 1, kTexts).endsWith(u" в "));
    }

    void breakWithoutFollowingLessonEndsTheDay()
    {
        SchemeTimes z = mondayScheme();
        // At 11:20 this break would still be running, until 11:25, but no lesson follows for it to
        // lead to.
        z[2][2] = QStringLiteral("10"); // a break after the last lesson of the day
        const LessonStatus s = computeLessonStatus(z, 1, at(11, 20));
        QCOMPARE(s.status, 4);
        // The same case in row 9, with all earlier rows empty, so the search for a following
        // lesson also has to cope with the tenth row.
        SchemeTimes tenth;
        tenth[9][0] = QStringLiteral("16:00");
        tenth[9][1] = QStringLiteral("16:45");
        tenth[9][2] = QStringLiteral("10");
        QCOMPARE(computeLessonStatus(tenth, 1, at(16, 50)).status, 4);
    }

    // A long lesson, and a break that runs past the next lesson's start (10:12-10:13, break 3,
    // next lesson at 10:14): the countdown keeps its hours, the break never names a start already
    // past, and the lesson's bell is due when the break really ends.
    void longStretchesAndOverrunningBreaks_data()
    {
        QTest::addColumn<int>("secondOfDay");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bellMoment");
        QTest::addRow("90-minute lesson at its start") << at(12, 0) << "Идет 3 урок до 13:30. До конца 1 ч. 31 мин."
                                                        << at(12, 0);
        // 59 whole minutes plus one make 60, which is shown as one hour with no minutes part. A
        // minute later the text is back to plain minutes.
        QTest::addRow("59:30 left: the figure reaches an hour") << at(12, 30, 30) << "Идет 3 урок до 13:30. До конца 1 ч."
                                                  << at(12, 0);
        QTest::addRow("58:30 left") << at(12, 31, 30) << "Идет 3 урок до 13:30. До конца 59 мин." << at(12, 0);
        QTest::addRow("overrunning break, before the nominal start")
            << at(10, 13, 30) << "Перемена. 2 урок через 3 мин. в 10:16" << at(10, 13);
        // 10:14 has passed, but the break of 3 minutes from 10:13 lasts until 10:16, so 1:59 is
        // left and the figure is 2.
        QTest::addRow("overrunning break, after the nominal start")
            << at(10, 14, 1) << "Перемена. 2 урок через 2 мин. в 10:16" << at(10, 13);
        QTest::addRow("lesson after the overrunning break") << at(10, 16) << "Идет 2 урок до 10:59. До конца 44 мин."
                                                             << at(10, 16);
    }
    void longStretchesAndOverrunningBreaks()
    {
        SchemeTimes z;
        const auto set = [&](int lesson, const char* start, const char* end, const char* pause) {
            z[lesson][0] = QString::fromLatin1(start);
            z[lesson][1] = QString::fromLatin1(end);
            z[lesson][2] = QString::fromLatin1(pause);
        };
        set(0, "10:12", "10:13", "3");
        set(1, "10:14", "10:59", "61");
        set(2, "12:00", "13:30", "");
        const LessonStatus s = computeLessonStatus(z, 1, FETCH(int, secondOfDay));
        QCOMPARE(statusSecondLine(s, z, 1, kTexts), FETCH(QString, text));
        // bellMoment is when the current status began, not the next bell: 12:30:30 still gives
        // 12:00. For lesson 2 it is 10:16, the real end of the break, and not the listed 10:14.
        QCOMPARE(s.bellMoment, FETCH(int, bellMoment));
    }

    // Lesson 10:00-10:10 with a break of 5 minutes; the next lesson is listed at 10:12 and lies
    // wholly inside that break (to 10:14, break 6), the one after it begins at 10:20. The break
    // runs on to 10:20 and names that lesson, and no status of the covered lesson is ever entered.
    void aLessonWhollyInsideTheBreakBeforeItNeverBegins_data()
    {
        QTest::addColumn<int>("secondOfDay");
        QTest::addColumn<QString>("text");
        QTest::addRow("in the break") << at(10, 11) << "Перемена. 3 урок через 10 мин. в 10:20";
        QTest::addRow("inside the covered lesson") << at(10, 13) << "Перемена. 3 урок через 8 мин. в 10:20";
        QTest::addRow("after the covered lesson and the first break") << at(10, 16) << "Перемена. 3 урок через 5 мин. в 10:20";
        QTest::addRow("the next lesson") << at(10, 20) << "Идет 3 урок до 10:40. До конца 21 мин.";
    }
    void aLessonWhollyInsideTheBreakBeforeItNeverBegins()
    {
        const SchemeTimes z = coveredLessonScheme();
        const LessonStatus s = computeLessonStatus(z, 1, FETCH(int, secondOfDay));
        QCOMPARE(statusSecondLine(s, z, 1, kTexts), FETCH(QString, text));
        // Lesson 1 begins exactly at 10:00 and is missing from the expected list, because the
        // starting moment itself is not part of the span. The end at 10:41 takes in the close of
        // lesson 3 at 10:40.
        const QList<LessonStatus> changes = statusChangesBetween(z, 1, at(10, 0), at(10, 41));
        QList<std::pair<int, int>> seen;
        for (const LessonStatus& c : changes)
            seen.append({c.status, c.lesson});
        const QList<std::pair<int, int>> expected{{InBreak, 1}, {InLesson, 3}, {AfterLessons, 3}};
        QCOMPARE(seen, expected);
        // Index 1 is safe to read, since a failed comparison above would already have left the
        // test.
        QCOMPARE(changes[1].bellMoment, at(10, 20));
    }

    // The changes of status between two moments are those a tick every second would have seen.
    void changesBetweenTwoMomentsMatchATickEverySecond_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // Starting at -1 makes midnight, second 0, the first tick looked at.
        QTest::addRow("the whole day") << -1 << at(23, 59, 59);
        // The last moment counts: the break that begins at 9:15:00 must be listed. In the next row
        // 9:15:00 is the start, so the same change is left out and the list is empty.
        QTest::addRow("across one bell") << at(9, 14, 59) << at(9, 15);
        QTest::addRow("between two bells") << at(9, 15) << at(9, 24, 59);
        QTest::addRow("across a break and a lesson") << at(9, 0) << at(10, 31);
        // The loop never runs when the end lies before the start, so a clock set back must yield
        // no changes.
        QTest::addRow("backwards") << at(10, 31) << at(9, 0);
    }
    void changesBetweenTwoMomentsMatchATickEverySecond()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        const SchemeTimes z = mondayScheme();
        QList<std::pair<int, int>> everySecond;
        LessonStatus last = computeLessonStatus(z, 1, from);
        for (int t = from + 1; t <= to; ++t) {
            const LessonStatus s = computeLessonStatus(z, 1, t);
            // The lesson number is compared as well as the status, so a step from one lesson
            // straight into another would also count as a change.
            if (s.status != last.status || s.lesson != last.lesson)
                everySecond.append({s.status, s.lesson});
            last = s;
        }
        QList<std::pair<int, int>> between;
        for (const LessonStatus& c : statusChangesBetween(z, 1, from, to))
            between.append({c.status, c.lesson});
        QCOMPARE(between, everySecond);
    }
};

// Runs the tests without creating an application object, which suffices because they only compute
// values and need no event loop.
QTEST_APPLESS_MAIN(TestLessonStatus)
#include "test_lesson_status.moc"
