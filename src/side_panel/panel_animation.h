#pragma once
// The slide of the side panel's three buttons, one tick at a time.

// The panel's fixed sizes: how far the buttons travel, the step of one tick and the closed width.
struct PanelGeometry {
    int reach = 97;        // F: the buttons' position when open, and the panel's hidden part
    int step = 20;         // S
    int closedWidth = 105; // W0: one button's width
};

// Where the slide stands: the buttons' horizontal positions inside the panel window, its width,
// the direction (1 opening, -1 closing) and the phase (0 closed, 1 moving, 2 finishing, 3 open).
struct PanelState {
    int x1 = 0;
    int x2 = 0;
    int x3 = 0;
    int width = 105;
    int direction = 1;
    int phase = 0;
    bool operator==(const PanelState&) const = default;
};

// What the tick asks of the panel's timers.
enum class PanelTimers {
    Keep,         // the slide goes on
    OpenFinished, // stop the slide, start the auto-close
    CloseFinished // stop the slide and the auto-close
};

struct PanelTick {
    PanelState state;
    PanelTimers timers = PanelTimers::Keep;
};

// One tick of the slide. The buttons leave one after the other, each when the one above has gone
// four steps; the window widens with the top button while opening and narrows with the bottom
// one while closing.
PanelTick panelAnimationTick(PanelState state, const PanelGeometry& geometry = {});
