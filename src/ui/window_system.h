#pragma once
#include <optional>

// What the desktop's window system can do for the strip and the side panel, which stand on the
// screen's edge above every window.

// Whether a compositing manager draws the desktop, asked now: only then do the transparent parts
// of a window show what lies behind it; without one they come out black.
bool compositorRuns();
// Tests decide it instead of the window system; std::nullopt asks the window system again.
void overrideCompositor(std::optional<bool> runs);
