#pragma once
#include <QString>

class OutputDevices;
class Playback;

// A new audio-thread half of the real player, with no parent, from the sound module, which is opened
// at the first call: the module beside the executable (a program folder, the build's), else the one
// the package installs. Nothing when the module cannot be opened; stderr then gets the loader's
// reason, once.
Playback* createPlayback();

// A new list of the sound server's outputs, with no parent, from the sound module; nothing where the
// module cannot be opened.
OutputDevices* createOutputDevices();

// Sets back the other programs' sound that a run which ended in the middle of a bell left lowered.
// The sound module is opened only where such a run left its record.
void restoreLoweredStreams();

// For tests, before the first sound: the module is looked for in `folder` only.
void setSoundModuleFolder(const QString& folder);
