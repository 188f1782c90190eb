/*
 * Holds one folder string for the whole process, empty until useProgramFolder() sets it.
 */
#include "ui/program_folder.h"

namespace {
QString& chosenFolder()
{
    static QString folder;
    return folder;
}
} // namespace

const QString& programFolder() { return chosenFolder(); }

void useProgramFolder(const QString& folder) { chosenFolder() = folder; }
