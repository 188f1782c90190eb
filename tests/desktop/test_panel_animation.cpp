/*
 * Steps the panel's slide as plain data, with no window and no real timers. panelAnimationTick
 * takes a state and returns the next one together with an instruction for the timers, so run() can
 * chain ticks by feeding each result back in. The table tests replay the slide from its start for
 * every row, so no row depends on another having passed.
 */
#include "side_panel/panel_animation.h"

#include <QTest>

#include "support/fetch.h"

namespace {
// The fields are the three button positions, the width, the direction (1 out, -1 back) and the
// phase: 0 closed, 1 sliding, 3 open. The open width is the closed one plus the buttons' travel,
// 105 + 97 = 202.
const PanelState kClosed{0, 0, 0, 105, 1, 0};
const PanelState kOpen{97, 97, 97, 202, 1, 3};

PanelState opening() { return {0, 0, 0, 105, 1, 1}; }
// Positions and width are kept, so the way back starts wherever the buttons stand.
PanelState closingFrom(PanelState s)
{
    s.direction = -1;
    s.phase = 1;
    return s;
}

// Runs `ticks` ticks and returns the last one.
PanelTick run(PanelState s, int ticks)
{
    // With 0 ticks the start state comes back unchanged with Keep, which the "before the first
    // tick" row relies on.
    PanelTick tick{s, PanelTimers::Keep};
    for (int n = 0; n < ticks; ++n)
        tick = panelAnimationTick(tick.state);
    return tick;
}
} // namespace

// How a failing comparison shows a state.
char* toString(const PanelState& s)
{
    // QCOMPARE releases the returned text with delete[], so it has to be a buffer allocated as
    // QTest::toString does.
    return QTest::toString(QStringLiteral("x %1 %2 %3, width %4, direction %5, phase %6")
                               .arg(s.x1).arg(s.x2).arg(s.x3).arg(s.width).arg(s.direction).arg(s.phase));
}

Q_DECLARE_METATYPE(PanelState)
Q_DECLARE_METATYPE(PanelTimers)

class TestPanelAnimation : public QObject {
    Q_OBJECT

    static void addColumns()
    {
        QTest::addColumn<int>("tick");
        QTest::addColumn<PanelState>("expected");
        QTest::addColumn<PanelTimers>("timers");
    }
    static void addRow(int tick, int x1, int x2, int x3, int width, int direction, int phase,
                       PanelTimers timers = PanelTimers::Keep)
    {
        // The values must follow the order and types of addColumns().
        QTest::addRow("tick %d", tick) << tick << PanelState{x1, x2, x3, width, direction, phase} << timers;
    }
    static void check(const PanelState& start)
    {
        const PanelTick tick = run(start, FETCH(int, tick));
        QCOMPARE(tick.state, FETCH(PanelState, expected));
        QCOMPARE(tick.timers, FETCH(PanelTimers, timers));
    }

private slots:
    // The top button leads, the middle one follows from tick 5 and the bottom one from tick 9; the
    // window widens with the top button; tick 13 passes 97 and settles the open panel.
    void openingTable_data()
    {
        addColumns();
        addRow(1, 20, 0, 0, 125, 1, 1);
        addRow(2, 40, 0, 0, 145, 1, 1);
        addRow(3, 60, 0, 0, 165, 1, 1);
        addRow(4, 80, 0, 0, 185, 1, 1);
        // The top button steps from 80 to 100 and the middle one takes its first step in the same
        // tick; the width is 105 + 100 = 205.
        addRow(5, 100, 20, 0, 205, 1, 1);
        addRow(6, 100, 40, 0, 205, 1, 1);
        addRow(7, 100, 60, 0, 205, 1, 1);
        addRow(8, 100, 80, 0, 205, 1, 1);
        addRow(9, 100, 100, 20, 205, 1, 1);
        addRow(10, 100, 100, 40, 205, 1, 1);
        addRow(11, 100, 100, 60, 205, 1, 1);
        addRow(12, 100, 100, 80, 205, 1, 1);
        // The bottom button would reach 100; all three are set to 97 and the width drops from 205
        // to 202.
        addRow(13, 97, 97, 97, 202, 1, 3, PanelTimers::OpenFinished);
    }
    void openingTable() { check(opening()); }

    // Each button steps back 97, 77, 57, 37, 17, -3 and sets off the next one when it passes 17;
    // the window narrows with the bottom button only.
    void closingTable_data()
    {
        addColumns();
        addRow(1, 77, 97, 97, 202, -1, 1);
        addRow(2, 57, 97, 97, 202, -1, 1);
        addRow(3, 37, 97, 97, 202, -1, 1);
        addRow(4, 17, 97, 97, 202, -1, 1);
        addRow(5, -3, 77, 97, 202, -1, 1);
        addRow(6, -3, 57, 97, 202, -1, 1);
        addRow(7, -3, 37, 97, 202, -1, 1);
        addRow(8, -3, 17, 97, 202, -1, 1);
        addRow(9, -3, -3, 77, 182, -1, 1);
        addRow(10, -3, -3, 57, 162, -1, 1);
        addRow(11, -3, -3, 37, 142, -1, 1);
        addRow(12, -3, -3, 17, 122, -1, 1);
        // The width ends at 105, not 122 - 20 = 102, and the direction stays -1.
        addRow(13, 0, 0, 0, 105, -1, 0, PanelTimers::CloseFinished);
    }
    void closingTable() { check(closingFrom(kOpen)); }

    void aFourteenthTickChangesNothing_data()
    {
        QTest::addColumn<PanelState>("start");
        QTest::addColumn<PanelState>("settled");
        QTest::addRow("open") << opening() << kOpen;
        // Differs from kClosed in the direction, which settling does not reset.
        QTest::addRow("closed") << closingFrom(kOpen) << PanelState{0, 0, 0, 105, -1, 0};
    }
    void aFourteenthTickChangesNothing()
    {
        const PanelState settled = run(FETCH(PanelState, start), 13).state;
        QCOMPARE(settled, FETCH(PanelState, settled));
        QCOMPARE(panelAnimationTick(settled).state, settled);
        // The finish is reported by one tick only; later ticks leave the timers alone.
        QCOMPARE(panelAnimationTick(settled).timers, PanelTimers::Keep);
    }

    // A click while the buttons slide out sends them back from where they are, and the slide ends
    // closed even when they stop exactly at 0.
    void clickWhileOpening_data()
    {
        QTest::addColumn<int>("openingTicks");
        QTest::addColumn<PanelState>("afterFirstClosingTick");
        QTest::addRow("before the first tick") << 0 << PanelState{0, 0, 0, 105, -1, 0};
        QTest::addRow("after 1 tick") << 1 << PanelState{0, 0, 0, 105, -1, 0};
        // The top button goes from 60 to 40, but the width stays 165 because the bottom button has
        // not moved.
        QTest::addRow("after 3 ticks") << 3 << PanelState{40, 0, 0, 165, -1, 1};
        QTest::addRow("after 5 ticks") << 5 << PanelState{80, 20, 0, 205, -1, 1};
        QTest::addRow("after 9 ticks") << 9 << PanelState{80, 100, 20, 205, -1, 1};
        QTest::addRow("after 12 ticks") << 12 << PanelState{80, 100, 80, 205, -1, 1};
    }
    void clickWhileOpening()
    {
        const PanelState clickedAt = closingFrom(run(opening(), FETCH(int, openingTicks)).state);
        PanelTick tick = panelAnimationTick(clickedAt);
        QCOMPARE(tick.state, FETCH(PanelState, afterFirstClosingTick));
        int ticks = 1;
        // The limit turns a slide that never finishes into a failed comparison instead of a hang.
        while (tick.timers == PanelTimers::Keep && ticks < 100) {
            tick = panelAnimationTick(tick.state);
            ++ticks;
        }
        QCOMPARE(tick.timers, PanelTimers::CloseFinished);
        // The inner parentheses keep the macro from splitting the braces at their commas.
        QCOMPARE(tick.state, (PanelState{0, 0, 0, 105, -1, 0}));
    }

    void closingAClosedPanelEndsAtOnce()
    {
        const PanelTick tick = panelAnimationTick(closingFrom(kClosed));
        QCOMPARE(tick.timers, PanelTimers::CloseFinished);
        QCOMPARE(tick.state, (PanelState{0, 0, 0, 105, -1, 0}));
    }
};

// No application object is created, as nothing here needs widgets or an event loop.
QTEST_APPLESS_MAIN(TestPanelAnimation)
#include "test_panel_animation.moc"
