#pragma once

// Lets the windows steer one another through their signals: a message the windows kept on top,
// the message window's beat the side panel's placement, the side panel's buttons the windows.
void connectWindows();
// A message shows above the settings and timetable windows, which are kept on top again after it.
void keepWindowsOnTopBesideMessages();

class SettingsWindow;
// The settings window, made at its first opening: on most days it is never opened.
SettingsWindow* settingsWindow();

class TimetableWindow;
// The timetable and menu window, made at its first opening: on most days it is never opened.
TimetableWindow* timetableWindow();
