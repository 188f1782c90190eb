#pragma once

// Lets the settings window steer the side panel and the timetable window, which it knows only
// through its signals.
void connectWindows();
