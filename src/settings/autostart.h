#pragma once
// The option "Автозапуск": an entry in the session's autostart folder starts the program from its
// own folder at the next login.
#include <QString>

class ProgramSettings;

// The autostart folder: the user's, or every user's when the user's is unknown.
QString startupFolder();

// The option chosen: places the entry or removes it, then stores the option.
void chooseAutostart(ProgramSettings& settings, bool on);

// At every start, once the option is loaded: renews the entry, or removes its startup copy.
void refreshAutostart(bool on);
