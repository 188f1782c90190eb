// Which shift's scheme is in force with schemes in turn.
#include "bells/scheme_turn.h"

#include <QTest>

#include "support/fetch.h"

namespace {
int at(int h, int m) { return h * 3600 + m * 60; }

// Monday only: one lesson from `start` to `end`, no break after it.
SchemeTimes oneLesson(const char* start, const char* end)
{
    // Entries 0 and 1 are Monday's start and end. Entry 2, the break, stays empty, as do the other
    // weekdays.
    SchemeTimes z;
    z[0][0] = QString::fromLatin1(start);
    z[0][1] = QString::fromLatin1(end);
    return z;
}

// The third scheme has no lessons at all, so the turn can reach a scheme that never has anything
// ahead.
const QList<SchemeTimes> kShifts{oneLesson("8:00", "12:00"), oneLesson("13:00", "17:00"), SchemeTimes{}};
} // namespace

class TestSchemeTurn : public QObject {
    Q_OBJECT
private slots:
    void schemeInForce_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("secondOfDay");
        QTest::addColumn<int>("expected");
        QTest::addRow("morning, from the first") << 0 << at(7, 0) << 0;
        QTest::addRow("in the first shift") << 0 << at(9, 0) << 0;
        QTest::addRow("between the shifts") << 0 << at(12, 30) << 1;
        QTest::addRow("between the shifts, from the second") << 1 << at(12, 30) << 1;
        // The second shift ends last, at 17:00, so the answer is the scheme after it, index 2,
        // wherever the search starts.
        QTest::addRow("after both: the one after the last to end") << 0 << at(18, 0) << 2;
        QTest::addRow("after both, from the third") << 2 << at(18, 0) << 2;
        // The empty third has nothing left to ring, so the search wraps round to the second shift,
        // which runs until 17:00.
        QTest::addRow("in the second shift, from the empty third") << 2 << at(14, 0) << 1;
    }
    void schemeInForce()
    {
        // Weekday 1 is Monday, the only day on which these schemes have lessons.
        QCOMPARE(schemeInTurn(kShifts, FETCH(int, from), 1, FETCH(int, secondOfDay)), FETCH(int, expected));
    }

    void aDayWithoutLessonsKeepsTheStart()
    {
        QCOMPARE(schemeInTurn(kShifts, 1, 7, at(10, 0)), 1); // Sunday: no scheme has lessons
    }
};

QTEST_APPLESS_MAIN(TestSchemeTurn)
#include "test_scheme_turn.moc"
