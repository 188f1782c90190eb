#include "ui/single_instance.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// A folder of this user that nobody else can enter or replace.
bool isPrivateFolder(const QString& path)
{
    struct stat st {};
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

// The words of a request travel as UTF-8 lines; the sender's hanging up ends the request.
QByteArray encode(const QStringList& words)
{
    QByteArray bytes;
    for (const QString& word : words)
        bytes += word.toUtf8() + '\n';
    return bytes;
}

QStringList decode(const QByteArray& bytes)
{
    QStringList words;
    for (const QByteArray& line : bytes.split('\n'))
        if (!line.isEmpty())
            words.append(QString::fromUtf8(line));
    return words;
}
} // namespace

QString SingleInstance::folder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isPrivateFolder(runtime))
        return runtime;
    const QString own = QDir::tempPath() + u"/zorvik-" + QString::number(::getuid());
    ::mkdir(QFile::encodeName(own).constData(), 0700);
    return isPrivateFolder(own) ? own : QString();
}

QString SingleInstance::lockPath(const QString& name) { return folder() + u'/' + name + u".lock"; }

QString SingleInstance::socketPath(const QString& name) { return folder() + u'/' + name + u".socket"; }

SingleInstance::SingleInstance(const QString& name, QObject* parent) : QObject(parent), name_(name) { tryTake(); }

SingleInstance::~SingleInstance()
{
    delete server_;
    if (fd_ >= 0)
        ::close(fd_);
}

bool SingleInstance::tryTake()
{
    if (fd_ >= 0 || folder().isEmpty())
        return true;
    const QByteArray path = QFile::encodeName(lockPath(name_));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        fd_ = fd;
    else
        ::close(fd);
    return fd_ >= 0;
}

bool SingleInstance::listen()
{
    if (fd_ < 0)
        return false;
    const QString path = socketPath(name_);
    // Holding the guard, no other instance can be listening: a socket file left is stale.
    QLocalServer::removeServer(path);
    server_ = new QLocalServer;
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, this, [this, peer] {
                peer->deleteLater();
                emit requestArrived(decode(peer->readAll()));
            });
        }
    });
    return server_->listen(path);
}

bool SingleInstance::send(const QStringList& words) const
{
    // Plain POSIX, so that a start which only hands over its request needs no application object.
    const QByteArray path = QFile::encodeName(socketPath(name_));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (folder().isEmpty() || size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool sent = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    const QByteArray bytes = encode(words);
    for (qsizetype done = 0; sent && done < bytes.size();) {
        const ssize_t n = ::send(fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        sent = n > 0;
        done += n;
    }
    ::close(fd);
    return sent;
}
