#include "ui/local_channel.h"

#include "ui/socket_io.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <limits>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// The address of a socket file; false when the path is too long for one.
bool socketAddress(const QString& path, sockaddr_un& address)
{
    const QByteArray name = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return true;
}

// One sender's connection and what it has sent so far.
class Peer : public QObject {
  public:
    Peer(int fd, QObject* parent) : QObject(parent), fd_(fd), notifier_(fd, QSocketNotifier::Read, this) {}
    ~Peer() override
    {
        notifier_.setEnabled(false);
        ::close(fd_);
    }
    QSocketNotifier& notifier() { return notifier_; }
    // Takes what has arrived; true once the sender has hung up and the message is whole.
    bool ended() { return !readPending(fd_, received_, std::numeric_limits<qsizetype>::max()); }
    const QByteArray& received() const { return received_; }

  private:
    int fd_;
    QSocketNotifier notifier_;
    QByteArray received_;
};
} // namespace

LocalListener::LocalListener(QObject* parent) : QObject(parent) {}

LocalListener::~LocalListener()
{
    if (fd_ < 0)
        return;
    notifier_->setEnabled(false);
    ::close(fd_);
    QFile::remove(path_);
}

bool LocalListener::listen(const QString& path)
{
    sockaddr_un address;
    if (fd_ >= 0 || !socketAddress(path, address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // The rights are narrowed before listening, so no peer can connect while they are wider.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return false;
    }
    if (::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        ::unlink(address.sun_path);
        return false;
    }
    fd_ = fd;
    path_ = path;
    notifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &LocalListener::acceptPeers);
    return true;
}

void LocalListener::acceptPeers()
{
    for (;;) {
        const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0 && errno == EINTR)
            continue;
        if (fd < 0)
            return;
        auto* peer = new Peer(fd, this);
        connect(&peer->notifier(), &QSocketNotifier::activated, this, [this, peer] {
            if (!peer->ended())
                return;
            peer->notifier().setEnabled(false);
            peer->deleteLater();
            emit messageArrived(peer->received());
        });
    }
}

bool sendToLocalListener(const QString& path, const QByteArray& bytes)
{
    sockaddr_un address;
    if (!socketAddress(path, address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    int connected;
    do
        connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    while (connected != 0 && errno == EINTR);
    const bool sent = connected == 0 && sendAll(fd, bytes);
    ::close(fd);
    return sent;
}
