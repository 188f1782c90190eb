/*
 * Works out one tick of the slide from the state it is given and keeps nothing between calls, so
 * the caller must feed each returned state into the next call. The direction picks opening or
 * closing; either one moves the buttons in turn and tells the caller when to switch its timers.
 */
#include "side_panel/panel_animation.h"

namespace {
PanelTick openingTick(PanelState s, const PanelGeometry& g)
{
    const int f = g.reach;
    const int step = g.step;
    if (s.phase == 1) {
        if (s.x1 <= f) {
            s.x1 += step;
            s.width += step;
        }
        // x1 has already moved in this tick. With the default sizes it reaches 100 on the fifth,
        // passes 80, and the second button starts in that same tick.
        if (s.x1 > 4 * step && s.x2 < f)
            s.x2 += step;
        if (s.x2 > 4 * step && s.x3 < f)
            s.x3 += step;
        if (s.x1 > f && s.x2 > f && s.x3 > f)
            s.phase = 2;
    }
    if (s.phase == 2) {
        if (s.x1 > f + step) {
            s.width -= step;
            s.x1 -= step;
            s.x2 -= step;
            s.x3 -= step;
        }
        // The steps overshoot: 20 at a time reaches 100, not 97. The snap puts the buttons at 97
        // and the width at 105 + 97 = 202.
        if (s.x1 <= f + step) {
            s.width = g.closedWidth + f;
            s.x1 = s.x2 = s.x3 = f;
            s.phase = 3;
            return {s, PanelTimers::OpenFinished};
        }
    }
    return {s, PanelTimers::Keep};
}

PanelTick closingTick(PanelState s, const PanelGeometry& g)
{
    const int step = g.step;
    // By default 97 - 80 = 17: the first button goes 77, 57, 37, 17, -3, and only at -3 does the
    // second start.
    const int threshold = g.reach - 4 * step;
    if (s.phase == 1) {
        if (s.x1 > 0)
            s.x1 -= step;
        if (s.x1 < threshold && s.x2 > 0)
            s.x2 -= step;
        if (s.x2 < threshold && s.x3 > 0) {
            s.x3 -= step;
            s.width -= step;
        }
        // Buttons called back before they were all the way out stop exactly at 0 rather than
        // behind it, so reaching 0 ends the slide too; otherwise it would never end.
        if (s.x1 <= 0 && s.x2 <= 0 && s.x3 <= 0)
            s.phase = 2;
    }
    if (s.phase == 2 && s.x1 <= 0) {
        s.x1 = s.x2 = s.x3 = 0;
        s.width = g.closedWidth;
        s.phase = 0;
        return {s, PanelTimers::CloseFinished};
    }
    return {s, PanelTimers::Keep};
}
} // namespace

PanelTick panelAnimationTick(PanelState state, const PanelGeometry& geometry)
{
    // Any direction other than 1 closes.
    return state.direction == 1 ? openingTick(state, geometry) : closingTick(state, geometry);
}
