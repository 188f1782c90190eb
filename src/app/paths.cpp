/*
 * Finds the folder the program works in and fills a new per-user one. programFolderOfThisRun gives
 * the real paths to findProgramFolder, which tries the current folder, the executable's and then
 * the user's own. Only for the last does it call copyMissingFiles, with templateFolder as the
 * source.
 */
#include "app/paths.h"

#include <QDir>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString withoutTrailingSlash(const QString& s)
{
    // Without a separator both searches give -1, so the whole text is returned. "music/a.mp3" is
    // cut at 5 and gives "a.mp3"; "music/" gives an empty string.
    const qsizetype cut = std::max(s.lastIndexOf(u'/'), s.lastIndexOf(u'\\'));
    return s.mid(cut + 1);
}

bool holdsProgramFiles(const QString& folder)
{
    return QFileInfo::exists(folder + u"/data.bcs") || QFileInfo::exists(folder + u"/data.000");
}

QString templateFolder(const QString& executableFolder)
{
    if (holdsProgramFiles(executableFolder))
        return executableFolder;
    // For /usr/bin this gives /usr/share/zorvik.
    return QDir::cleanPath(executableFolder + u"/../share/zorvik");
}

QString findProgramFolder(const QString& current, const QString& executableFolder, const QString& dataHome)
{
    if (holdsProgramFiles(current))
        return current;
    if (holdsProgramFiles(executableFolder) && QFileInfo(executableFolder).isWritable())
        return executableFolder;
    const QString own = dataHome + u"/zorvik";
    // Tests the file that is copied last, not the folder, which already exists after a broken-off
    // copy.
    if (!QFileInfo::exists(own + u"/data.000"))
        copyMissingFiles(templateFolder(executableFolder), own);
    return own;
}

bool copyMissingFiles(const QString& from, const QString& to)
{
    bool copied = QDir().mkpath(to);
    const QDir source(from);
    QStringList files;
    for (QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        files.append(source.relativeFilePath(it.next()));
    // The settings and the program itself are the user's or the package's, never the template's.
    files.removeIf([](const QString& f) {
        // These are paths relative to the template, so only files at its top level are left out,
        // not namesakes in subfolders.
        return f == u"data.bcs" || f == u"zorvik" || f == kSoundModuleFile || f == kSoundDecoderModuleFile ||
               f == u"data.000";
    });
    if (QFileInfo::exists(from + u"/data.000"))
        files.append(QStringLiteral("data.000"));
    for (const QString& file : files) {
        const QString target = to + u'/' + file;
        if (QFileInfo::exists(target))
            continue;
        // The earlier result stands last in the chain: put first, one failure would stop every
        // later file from being copied. mkpath is needed because QFile::copy makes no folders.
        copied = QDir().mkpath(QFileInfo(target).path()) && QFile::copy(from + u'/' + file, target) && copied;
    }
    return copied;
}

QString programFolderOfThisRun()
{
    return findProgramFolder(QDir::currentPath(), QCoreApplication::applicationDirPath(),
                             QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}
