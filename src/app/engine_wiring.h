#pragma once

// Lets the windows show what the bell engine and the server link say: the status strip, the
// timetable window's status line, the settings window's scheme list, the tray hint.
void showBellsOnWindows();

// Gives the timetable window the bell status it shows, once it is made.
void showBellStatusOnTimetableWindow();
