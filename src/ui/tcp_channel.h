#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

// A TCP client over IPv4 for short line conversations. The connect waits; reading never does:
// what arrives is collected in the background, up to a limit, until it is taken. A peer that hangs
// up is noticed, and what it sent before stays to be taken.
class TcpChannel : public QObject {
  public:
    // A peer that sends more than `readLimit` bytes before they are taken waits until they are.
    explicit TcpChannel(qsizetype readLimit, QObject* parent = nullptr);
    ~TcpChannel() override;

    // Connects to a dotted IPv4 address (no leading zeros), waiting at most `timeoutMs`. A
    // connection still open is closed first.
    bool connectTo(const QString& ipv4, quint16 port, int timeoutMs);
    bool isConnected() const { return fd_ >= 0; }
    // Sends the bytes at once; false when the connection is gone or takes no more.
    bool send(const QByteArray& bytes);
    // Everything received and not yet taken, collecting first what has just arrived.
    QByteArray readAll();
    qsizetype bytesAvailable() const { return received_.size(); }
    // Closes at once and throws away what was received and not taken.
    void abort();

  private:
    void collect();
    void closeSocket();

    const qsizetype readLimit_;
    int fd_ = -1;
    QByteArray received_;
    QSocketNotifier* notifier_;
};
