#pragma once
class ProgramSettings;

// Makes the program's options from the settings file of the program folder, lets the bells, the
// strip, the side panel, the timetable, autostart and the server link follow them, and loads them.
void startSettings();

// The program's options, once startSettings has made them.
ProgramSettings& programSettings();

// Loads the bell schemes anew from the stored source; an open settings window follows.
void switchSchemeSource();
