#pragma once

// Lets the settings window steer the side panel, which it knows only through its signals.
void connectWindows();

class TForm2;
// The timetable and menu window, made at its first opening: on most days it is never opened.
TForm2* timetableWindow();
