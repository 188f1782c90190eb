#include "ui/local_channel.h"

#include "ui/socket_io.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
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
} // namespace

// One sender's connection and what it has sent so far.
class LocalPeer : public QObject {
  public:
    LocalPeer(int fd, QObject* parent) : QObject(parent), fd_(fd), notifier_(fd, QSocketNotifier::Read, this)
    {
        deadline_.setSingleShot(true);
        deadline_.start(LocalListener::kPeerTimeMs);
    }
    ~LocalPeer() override { hangUp(); }
    QSocketNotifier& notifier() { return notifier_; }
    QTimer& deadline() { return deadline_; }
    // Takes what has arrived, up to one byte beyond the longest message; true once the sender has
    // hung up.
    bool ended() { return !readPending(fd_, received_, LocalListener::kMaxMessageBytes + 1); }
    const QByteArray& received() const { return received_; }
    // Closes the connection at once, also when the object itself goes later.
    void hangUp()
    {
        notifier_.setEnabled(false);
        deadline_.stop();
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

  private:
    int fd_;
    QSocketNotifier notifier_;
    QTimer deadline_;
    QByteArray received_;
};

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
    // A round takes a bounded number, so that a flood of peers cannot hold the thread; the rest
    // wait for the next round.
    for (int accepted = 0; accepted < kMaxPeers;) {
        const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0 && errno == EINTR)
            continue;
        if (fd < 0)
            return;
        ++accepted;
        if (peers_.size() >= kMaxPeers)
            endTurn(peers_.first());
        auto* peer = new LocalPeer(fd, this);
        peers_.append(peer);
        connect(&peer->notifier(), &QSocketNotifier::activated, this, [this, peer] { readFrom(peer); });
        connect(&peer->deadline(), &QTimer::timeout, this, [this, peer] { endTurn(peer); });
    }
}

void LocalListener::readFrom(LocalPeer* peer)
{
    const bool ended = peer->ended();
    if (peer->received().size() > kMaxMessageBytes) {
        hangUp(peer);
        return;
    }
    if (!ended)
        return;
    const QByteArray message = peer->received();
    hangUp(peer);
    emit messageArrived(message);
}

void LocalListener::endTurn(LocalPeer* peer)
{
    // The thread may have been held up past the deadline: a message that arrived whole meanwhile
    // still counts.
    readFrom(peer);
    if (peers_.contains(peer))
        hangUp(peer);
}

void LocalListener::hangUp(LocalPeer* peer)
{
    peers_.removeOne(peer);
    peer->hangUp();
    // It may be in the middle of one of its own signals.
    peer->deleteLater();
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
