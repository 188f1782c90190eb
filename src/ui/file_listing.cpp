/*
 * Lists files as paths that begin with the given folder, from its whole tree or from one level.
 * The recursive walk passes along one result list and one set of folders already entered.
 */
#include "ui/file_listing.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>

namespace {
void listInto(const QString& path, QStringList& files, QSet<QString>& seen)
{
    // A folder linked into itself must not make the listing endless.
    const QString canonical = QDir(path).canonicalPath();
    // The canonical path is empty for a missing folder. A folder reachable by two paths is listed
    // only at the first.
    if (canonical.isEmpty() || seen.contains(canonical))
        return;
    seen.insert(canonical);
    const QDir dir(path);
    const auto entries = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                           QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        const QString full = path + u'/' + entry.fileName();
        // Both tests follow links: a linked folder is entered, and a broken link is skipped.
        if (entry.isDir())
            listInto(full, files, seen);
        else if (entry.isFile())
            files << full;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}
} // namespace

void appendFolderFiles(const QString& path, QStringList& files)
{
    QSet<QString> seen;
    listInto(path, files, seen);
}

QStringList folderOwnFiles(const QString& path)
{
    QStringList files;
    const QDir dir(path);
    for (const QString& name :
         dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase))
        files << path + u'/' + name;
    return files;
}
