#pragma once

// Lets the settings window steer the side panel, which it knows only through its signals.
void connectWindows();

class TimetableWindow;
// The timetable and menu window, made at its first opening: on most days it is never opened.
TimetableWindow* timetableWindow();
