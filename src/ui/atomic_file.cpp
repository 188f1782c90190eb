#include "ui/atomic_file.h"

#include "ui/ascii_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace {
bool isAsciiLetterOrDigit(QChar c) { return isAsciiLetter(c) || isAsciiDigit(c); }

// The temporary file of a save is named after the file it replaces, with ".XXXXXX" added.
bool isSaveLeftover(QStringView name, QStringView savedSuffix)
{
    constexpr qsizetype kTail = 7;
    if (name.size() < savedSuffix.size() + kTail)
        return false;
    const QStringView tail = name.right(kTail);
    return name.chopped(kTail).endsWith(savedSuffix) && tail.front() == u'.' &&
           std::all_of(tail.begin() + 1, tail.end(), isAsciiLetterOrDigit);
}
} // namespace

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

// Names are checked here rather than by a wildcard filter of the listing, which Qt turns into a
// regular expression: this runs at every start.
void removeSaveLeftovers(const QString& folder, const QString& savedSuffix)
{
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        if (isSaveLeftover(name, savedSuffix))
            dir.remove(name);
}
