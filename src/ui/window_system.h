#pragma once
#include <optional>

// What the desktop's window system can do for the strip and the side panel, which stand on the
// screen's edge above every window.

// On a Wayland session the program runs through XWayland: only there may a window keep its own
// place on the screen and stay above the others. Called before the application object exists;
// an explicit QT_QPA_PLATFORM is left alone.
void preferXWayland();

// Whether a compositing manager draws the desktop, asked now: only then do the transparent parts
// of a window show what lies behind it; without one they come out black.
bool compositorRuns();
// Tests decide it instead of the window system; std::nullopt asks the window system again.
void overrideCompositor(std::optional<bool> runs);
