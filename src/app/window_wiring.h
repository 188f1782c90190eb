#pragma once

// Lets the windows steer one another through their signals: the settings the side panel, a
// message the windows kept on top, the message window's beat the side panel's placement.
void connectWindows();
// A message shows above the settings and timetable windows, which are kept on top again after it.
void keepWindowsOnTopBesideMessages();

class TimetableWindow;
// The timetable and menu window, made at its first opening: on most days it is never opened.
TimetableWindow* timetableWindow();
