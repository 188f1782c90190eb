// Linked into the tests' executables that hold real players: they open the sound module of this
// build, never one installed on the machine. Set before main, so before any sound.
#include "ui/sound_module.h"

namespace {
const bool soundModuleOfTheBuild = (setSoundModuleFolder(QStringLiteral(ZORVIK_SOUND_MODULE_FOLDER)), true);
}
