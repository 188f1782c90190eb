#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class LocalPeer;
class QSocketNotifier;

// A Unix-domain socket file on which each peer sends one message and hangs up: the bytes it sent
// arrive as messageArrived once it has hung up. The socket file is for its owner only; which
// folder it lies in is the caller's concern. A message is short and sent at once: a peer that
// sends more than kMaxMessageBytes, or takes longer than kPeerTimeMs, is hung up on, and of more
// than kMaxPeers at once the oldest is, so that no peer can hold up the program or fill its memory.
class LocalListener : public QObject {
    Q_OBJECT
  public:
    static constexpr qsizetype kMaxMessageBytes = 4096;
    static constexpr int kPeerTimeMs = 2000;
    static constexpr int kMaxPeers = 16;

    explicit LocalListener(QObject* parent = nullptr);
    // Stops listening and removes the socket file.
    ~LocalListener() override;
    // False when the path cannot be listened on, such as when a file is already there.
    bool listen(const QString& path);

  signals:
    void messageArrived(const QByteArray& bytes);

  private:
    void acceptPeers();
    void readFrom(LocalPeer* peer);
    // The peer's time is up, or it must make room: what it has sent whole still counts.
    void endTurn(LocalPeer* peer);
    void hangUp(LocalPeer* peer);

    QString path_;
    QList<LocalPeer*> peers_; // the oldest first
    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

// Connects to the listener at `path`, sends `bytes` and hangs up; false when nobody listens there.
// Plain POSIX, so that a start which only hands over its request needs no application object.
bool sendToLocalListener(const QString& path, const QByteArray& bytes);
