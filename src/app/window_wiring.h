#pragma once

class SettingsWindow;
// The settings window, made at its first opening: on most days it is never opened.
SettingsWindow* settingsWindow();

class TimetableWindow;
// The timetable and menu window, made at its first opening: on most days it is never opened.
TimetableWindow* timetableWindow();
