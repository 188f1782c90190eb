#include "ui/append_file.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString failure(const QString& path, int error)
{
    return QStringLiteral("Не удалось дописать файл %1: %2").arg(path, qt_error_string(error));
}

std::optional<QString> writeAll(int fd, const QString& path, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return failure(path, written < 0 ? errno : ENOSPC);
        data += written;
        left -= written;
    }
    return std::nullopt;
}

// `name` is taken in the folder open as `folderFd`; `path` names the file in the reason.
std::optional<QString> appendAt(int folderFd, const QString& name, const QString& path, const QByteArray& bytes)
{
    // O_NONBLOCK: opening a named pipe with no reader fails at once instead of waiting for one.
    const int fd = ::openat(folderFd, QFile::encodeName(name).constData(),
                            O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0)
        return failure(path, errno);
    struct stat info {};
    std::optional<QString> result;
    if (::fstat(fd, &info) != 0)
        result = failure(path, errno);
    else if (!S_ISREG(info.st_mode))
        result = QStringLiteral("Не удалось дописать файл %1: это не обычный файл").arg(path);
    else
        result = writeAll(fd, path, bytes);
    if (::close(fd) != 0 && !result)
        result = failure(path, errno);
    return result;
}

// The folder itself, never what a symbolic link in its place points to; -1 with errno set when
// it cannot be opened so.
int openFolder(const QString& folder)
{
    return ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

bool isOwnRegularFile(int folderFd, const char* name)
{
    struct stat info {};
    return ::fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
           info.st_uid == ::geteuid();
}
} // namespace

std::optional<QString> appendToFile(const QString& path, const QByteArray& bytes)
{
    return appendAt(AT_FDCWD, path, path, bytes);
}

std::optional<QString> appendToFileIn(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder + u'/' + name;
    if (::mkdir(QFile::encodeName(folder).constData(), 0755) != 0 && errno != EEXIST)
        return failure(path, errno);
    const int folderFd = openFolder(folder);
    if (folderFd < 0) {
        const int error = errno;
        if (error == ELOOP || error == ENOTDIR)
            return QStringLiteral("Не удалось дописать файл %1: %2 — не обычная папка").arg(path, folder);
        return failure(path, error);
    }
    std::optional<QString> result = appendAt(folderFd, name, path, bytes);
    ::close(folderFd);
    return result;
}

void removeOwnFilesIn(const QString& folder, const std::function<bool(const QString&)>& chosen)
{
    const int folderFd = openFolder(folder);
    if (folderFd < 0)
        return;
    // The listing gets a descriptor of its own: closedir closes it.
    if (DIR* listing = ::fdopendir(::dup(folderFd))) {
        while (const dirent* entry = ::readdir(listing))
            if (chosen(QFile::decodeName(entry->d_name)) && isOwnRegularFile(folderFd, entry->d_name))
                ::unlinkat(folderFd, entry->d_name, 0);
        ::closedir(listing);
    }
    ::close(folderFd);
}
