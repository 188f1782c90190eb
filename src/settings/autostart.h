#pragma once
// The option "Автозапуск": an entry in the session's autostart folder starts the program from its
// own folder at the next login.
#include <QString>

class SettingsWindow;

// The autostart folder: the user's, or every user's when the user's is unknown.
QString startupFolder();

// Gives "Автозапуск" its change handler.
void connectAutostartOption(SettingsWindow& form);

// The change handler: places the entry or removes it, then stores the option.
void autostartToggled(SettingsWindow& form);

// At every start, once the option is loaded: renews the entry, or removes its startup copy.
void refreshAutostart(SettingsWindow& form);
