/*
 * Moves bytes through a socket in loops that retry interrupted calls and carry on after partial
 * transfers.
 */
#include "ui/socket_io.h"

#include <algorithm>
#include <cerrno>
#include <sys/socket.h>

bool readPending(int fd, QByteArray& into, qsizetype limit)
{
    char chunk[4096];
    while (into.size() < limit) {
        // Never asks beyond the limit: with 4096 of 5000 bytes held, it asks for 904.
        const size_t wanted = size_t(std::min<qsizetype>(qsizetype(sizeof chunk), limit - into.size()));
        const ssize_t n = ::recv(fd, chunk, wanted, MSG_DONTWAIT);
        if (n > 0)
            into.append(chunk, qsizetype(n));
        else if (n == 0)
            return false;
        else if (errno != EINTR)
            return errno == EAGAIN || errno == EWOULDBLOCK;
    }
    // The limit is reached; more bytes, or the peer's hang-up, may still be waiting unread.
    return true;
}

bool sendAll(int fd, const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::send(fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        // Part of the bytes may already have gone out by now.
        if (n <= 0)
            return false;
        done += qsizetype(n);
    }
    return true;
}
