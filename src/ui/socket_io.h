#pragma once
#include <QByteArray>

// Reading and writing a connected socket without waiting, for the program's own channels.

// Appends what has arrived to `into`, without waiting, until it holds `limit` bytes. False once the
// peer has hung up or the connection broke; what arrived before stays in `into`.
bool readPending(int fd, QByteArray& into, qsizetype limit);
// Sends all of `bytes`. False when the peer is gone, or a non-blocking socket takes no more; never
// raises SIGPIPE.
bool sendAll(int fd, const QByteArray& bytes);
