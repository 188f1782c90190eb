#pragma once
#include <QString>

// What the journal and the user are told about the output a bell sounded on.
struct SoundOutputNote {
    QString line;    // the journal's line, at every bell it concerns
    QString message; // the message, once a day
};

// The chosen output `device` was absent: the bell sounded on the default output.
SoundOutputNote outputMissingNote(const QString& device);
// The output was muted, and the options forbid raising it: the bell sounded unheard.
SoundOutputNote outputMutedNote();
