#pragma once
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;

// Lets a second start of the program hand a command to the one already running (for example
// "zorvik --ring begin"). The running program listens on a local socket beside its single-instance
// lock, open to its own user only. A command is one line, "name argument"; only the names given a
// handler here are taken, and the answer line says whether the command was.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<bool(const QString& argument)>;

    // Call only while holding the single-instance lock `name`: a socket left by a program that
    // died is removed first.
    explicit InstanceChannel(const QString& name, QObject* parent = nullptr);
    bool isListening() const;
    // `handler` returns false for an argument it does not take.
    void handle(const QString& command, Handler handler);

    // From the second start: sends the command and waits briefly for the answer. Returns the
    // reason when the running program did not take it.
    static std::optional<QString> send(const QString& name, const QString& command, const QString& argument);
    static QString socketPath(const QString& name);

private:
    void answer(QLocalSocket* peer);

    QLocalServer* server_;
    QHash<QString, Handler> handlers_;
};
