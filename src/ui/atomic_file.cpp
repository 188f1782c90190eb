#include "ui/atomic_file.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

std::optional<QString> writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    // The temporary file would replace the link's target, wherever it is.
    if (QFileInfo(path).isSymLink() && !QFile::remove(path))
        return QStringLiteral("на месте файла ссылка, которую нельзя удалить");
    QSaveFile file(path);
    // Unbuffered, so that a full disk fails the write itself: a buffered write that failed only
    // when flushed at commit replaced the old file with an empty one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(bytes) != bytes.size() ||
        !file.commit())
        return file.errorString();
    return std::nullopt;
}

void removeSaveLeftovers(const QString& folder, const QString& savedFiles)
{
    // The temporary file of a save is named after the file it replaces, with ".XXXXXX" added.
    static const QRegularExpression randomTail(QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    QDir dir(folder);
    for (const QString& name : dir.entryList({savedFiles + u".??????"}, QDir::Files | QDir::Hidden))
        if (randomTail.match(name).hasMatch())
            dir.remove(name);
}
