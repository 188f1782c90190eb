#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

// A Unix-domain socket file on which each peer sends one message and hangs up: the bytes it sent
// arrive as messageArrived once it has hung up. The socket file is for its owner only; which
// folder it lies in is the caller's concern.
class LocalListener : public QObject {
    Q_OBJECT
  public:
    explicit LocalListener(QObject* parent = nullptr);
    // Stops listening and removes the socket file.
    ~LocalListener() override;
    // False when the path cannot be listened on, such as when a file is already there.
    bool listen(const QString& path);

  signals:
    void messageArrived(const QByteArray& bytes);

  private:
    void acceptPeers();

    QString path_;
    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

// Connects to the listener at `path`, sends `bytes` and hangs up; false when nobody listens there.
// Plain POSIX, so that a start which only hands over its request needs no application object.
bool sendToLocalListener(const QString& path, const QByteArray& bytes);
