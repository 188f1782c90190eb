#pragma once
#include <QString>
#include <QStringList>

// Appends to `files` the full path of every file under the folder `path`, subfolders included, each
// folder's files at the folder's place in name order. Hidden files count. The event loop runs
// between entries so that a long listing does not freeze the windows.
void appendFolderFiles(const QString& path, QStringList& files);
// The full paths of the regular files in the folder `path` itself, in name order; hidden files
// count. Subfolders and links are left alone, so the listing costs one folder's read.
QStringList folderOwnFiles(const QString& path);
