/*
 * Carries one command per connection between two starts of the program. send() writes a line and
 * blocks for the reply, while in the running program answer() looks the command up among the
 * handlers, replies and disconnects. Both sides derive the socket's path from the same name
 * through socketPath().
 */
#include "ui/instance_channel.h"

#include "ui/single_instance.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace {
constexpr qint64 kMaxLine = 256;
constexpr int kWaitMs = 3000;
} // namespace

QString InstanceChannel::socketPath(const QString& name)
{
    QString path = SingleInstance::lockPath(name);
    // The last five characters are cut unchecked (sizeof counts the terminating null too), so the
    // lock path must end in ".lock": "a.lock" becomes "a.sock".
    return path.left(path.size() - qsizetype(sizeof(".lock") - 1)) + u".sock";
}

InstanceChannel::InstanceChannel(const QString& name, QObject* parent)
    : QObject(parent), server_(new QLocalServer(this))
{
    const QString path = socketPath(name);
    QLocalServer::removeServer(path);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->listen(path);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] { answer(peer); });
        }
    });
}

bool InstanceChannel::isListening() const { return server_->isListening(); }

void InstanceChannel::handle(const QString& command, Handler handler) { handlers_.insert(command, std::move(handler)); }

void InstanceChannel::answer(QLocalSocket* peer)
{
    // A line may arrive in pieces: the next readyRead calls this again, unless more than 256 bytes
    // are waiting without a line end.
    if (!peer->canReadLine()) {
        if (peer->bytesAvailable() > kMaxLine)
            peer->abort();
        return;
    }
    const QString line = QString::fromUtf8(peer->readLine(kMaxLine)).trimmed();
    const QString command = line.section(u' ', 0, 0);
    // Everything after the first space, so "ring begin now" gives the argument "begin now".
    const QString argument = line.section(u' ', 1);
    const auto handler = handlers_.constFind(command);
    const bool taken = handler != handlers_.cend() && (*handler)(argument);
    peer->write(taken ? "ok\n" : "refused\n");
    peer->disconnectFromServer();
}

std::optional<QString> InstanceChannel::send(const QString& name, const QString& command, const QString& argument)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath(name));
    if (!socket.waitForConnected(kWaitMs))
        return QStringLiteral("программа не запущена");
    socket.write((command + u' ' + argument + u'\n').toUtf8());
    // The limit holds for each wait, not for the whole answer.
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(kWaitMs))
            return QStringLiteral("программа не ответила");
    if (socket.readLine(kMaxLine).trimmed() != "ok")
        return QStringLiteral("программа не приняла команду");
    return std::nullopt;
}
