#include "ui/single_instance.h"

#include "ui/local_channel.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A folder of this user that nobody else can enter or replace.
bool isPrivateFolder(const QString& path)
{
    struct stat st {};
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

// Makes the folder for this user alone when it is missing; true when it is a private folder of this
// user now.
bool isPrivateFolderMade(const QString& path)
{
    ::mkdir(QFile::encodeName(path).constData(), 0700);
    return isPrivateFolder(path);
}

// The words of a request travel as UTF-8 lines; the sender's hanging up ends the request.
QByteArray requestBytes(const QStringList& words)
{
    QByteArray bytes;
    for (const QString& word : words)
        bytes += word.toUtf8() + '\n';
    return bytes;
}

QStringList requestWords(const QByteArray& bytes)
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
    const QString temp = QDir::tempPath() + u"/zorvik-" + QString::number(::getuid());
    if (isPrivateFolderMade(temp))
        return temp;
    // Another user made that folder first, or made it a link: the home folder then, where nobody
    // else can make anything.
    QDir().mkpath(QDir::homePath() + u"/.cache");
    return isPrivateFolderMade(homeFolder()) ? homeFolder() : QString();
}

QString SingleInstance::homeFolder() { return QDir::homePath() + u"/.cache/zorvik"; }

QString SingleInstance::lockPath(const QString& name) { return folder() + u'/' + name + u".lock"; }

QString SingleInstance::socketPath(const QString& name) { return folder() + u'/' + name + u".socket"; }

SingleInstance::SingleInstance(const QString& name, QObject* parent) : QObject(parent), name_(name) { tryTake(); }

SingleInstance::~SingleInstance()
{
    delete listener_;
    if (fd_ >= 0)
        ::close(fd_);
}

bool SingleInstance::tryTake()
{
    if (fd_ >= 0)
        return true;
    if (folder().isEmpty())
        return false;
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
    QFile::remove(path);
    listener_ = new LocalListener;
    connect(listener_, &LocalListener::messageArrived, this,
            [this](const QByteArray& bytes) { emit requestArrived(requestWords(bytes)); });
    return listener_->listen(path);
}

bool SingleInstance::send(const QStringList& words) const
{
    return !folder().isEmpty() && sendToLocalListener(socketPath(name_), requestBytes(words));
}
