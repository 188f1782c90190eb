#pragma once
#include <QString>

// The sound module (built with this name in CMakeLists.txt): beside the executable in a program
// folder, the package's like the executable, never a user's file.
inline constexpr QStringView kSoundModuleFile = u"libzorvik-sound.so";
// The decoder module, opened by the sound module from its own folder for the files libsndfile does
// not read.
inline constexpr QStringView kSoundDecoderModuleFile = u"libzorvik-sound-decoder.so";

// The file name of a full path: the part after its last separator. Paths built by the program
// use "/", paths taken from elsewhere may use "\"; both count.
QString withoutTrailingSlash(const QString& s);

// Whether a folder holds the program's files: its settings or their template.
bool holdsProgramFiles(const QString& folder);

// The program folder: the current folder when it holds the program's files (a school's existing
// folder keeps working), else the executable's folder when it holds them and may be written, else
// the per-user folder `dataHome`/zorvik, made from the template on its first use. A folder that is
// none of these is never written to.
QString findProgramFolder(const QString& current, const QString& executableFolder, const QString& dataHome);

// The template of a per-user folder: the executable's folder when it holds the program's files
// (a copied program folder), else the installed share/zorvik beside the executable's bin folder.
QString templateFolder(const QString& executableFolder);

// Copies every file of `from` that `to` lacks, keeping the subfolders; the template database
// last, so that a copy broken off is completed at the next start. False when a copy failed.
bool copyMissingFiles(const QString& from, const QString& to);

// The program folder of this run, found as above from the current folder, the running executable
// and $XDG_DATA_HOME.
QString programFolderOfThisRun();
