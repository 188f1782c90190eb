#include "ui/append_file.h"

#include <QFile>

#include <cerrno>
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
} // namespace

std::optional<QString> appendToFile(const QString& path, const QByteArray& bytes)
{
    // O_NONBLOCK: opening a named pipe with no reader fails at once instead of waiting for one.
    const int fd = ::open(QFile::encodeName(path).constData(),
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
