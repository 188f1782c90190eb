/*
 * Keeps a client's IPv4 stream socket non-blocking: only connecting waits, and a read notifier on
 * the event loop moves arriving bytes into a buffer. connectTo opens the descriptor and arms the
 * notifier; collect fills the buffer, then closes the socket when readPending gives false or
 * pauses the notifier at the limit; readAll empties the buffer and arms it again. The descriptor,
 * -1 while closed, is the whole connection state, and closing leaves the buffer to the caller.
 */
#include "ui/tcp_channel.h"

#include "ui/socket_io.h"

#include <QDeadlineTimer>
#include <QSocketNotifier>

#include <utility>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Connects a non-blocking socket, waiting at most `timeoutMs` in all, however often a signal
// interrupts the wait.
bool connectWithin(int fd, const sockaddr_in& address, int timeoutMs)
{
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return true;
    if (errno != EINPROGRESS && errno != EINTR)
        return false;
    // Fixed before the loop, so a poll repeated after a signal gets only the time left: of 1000
    // ms, a signal after 300 leaves 700.
    const QDeadlineTimer deadline(timeoutMs);
    pollfd writable{fd, POLLOUT, 0};
    int ready;
    do
        ready = ::poll(&writable, 1, int(deadline.remainingTime()));
    while (ready < 0 && errno == EINTR);
    // A failed connect makes the socket writable too, so SO_ERROR decides; a timeout leaves ready
    // at 0 and counts as failure.
    int error = 0;
    socklen_t length = sizeof error;
    return ready == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}
} // namespace

TcpChannel::TcpChannel(qsizetype readLimit, QObject* parent)
    : QObject(parent), readLimit_(readLimit), notifier_(new QSocketNotifier(QSocketNotifier::Read, this))
{
    connect(notifier_, &QSocketNotifier::activated, this, &TcpChannel::collect);
}

TcpChannel::~TcpChannel()
{
    closeSocket();
}

bool TcpChannel::connectTo(const QString& ipv4, quint16 port, int timeoutMs)
{
    abort();
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    if (::inet_pton(AF_INET, ipv4.toLatin1().constData(), &address.sin_addr) != 1)
        return false;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    if (!connectWithin(fd, address, timeoutMs)) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    notifier_->setSocket(fd);
    notifier_->setEnabled(true);
    return true;
}

bool TcpChannel::send(const QByteArray& bytes)
{
    return isConnected() && sendAll(fd_, bytes);
}

QByteArray TcpChannel::readAll()
{
    collect();
    const QByteArray taken = std::exchange(received_, {});
    // Reading waits while the limit is reached; taking the bytes makes room again.
    if (isConnected())
        notifier_->setEnabled(true);
    return taken;
}

void TcpChannel::abort()
{
    closeSocket();
    received_.clear();
}

void TcpChannel::collect()
{
    if (!isConnected())
        return;
    if (!readPending(fd_, received_, readLimit_))
        closeSocket();
    else if (received_.size() >= readLimit_)
        notifier_->setEnabled(false);
}

void TcpChannel::closeSocket()
{
    if (!isConnected())
        return;
    // Off before the close, so the notifier does not watch a descriptor number the system may give
    // to another file.
    notifier_->setEnabled(false);
    ::close(fd_);
    fd_ = -1;
}
