#pragma once
#include <QString>

// The program folder of this run: its settings, schemes, sounds, music and journal. The start
// chooses it once, before anything reads it; a test chooses the folder of its own program.
const QString& programFolder();
void useProgramFolder(const QString& folder);
