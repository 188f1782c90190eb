#pragma once
#include "server/server_link.h"
#include "app/startup.h"
#include "school_server.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

// The school server tool on 127.0.0.1, in a thread of its own so that the program's blocking
// downloads on the test's thread reach it. Files are published into its folder as UTF-8.
class SchoolServerThread {
public:
    SchoolServerThread()
    {
        SchoolServerOptions options;
        options.folder = folder_.path();
        options.login = QStringLiteral("учитель");
        options.password = QStringLiteral("пароль 1");
        server_ = new SchoolServer(options);
        server_->moveToThread(&thread_);
        thread_.start();
        QMetaObject::invokeMethod(server_, [this] { started_ = server_->start(); }, Qt::BlockingQueuedConnection);
    }
    ~SchoolServerThread()
    {
        QMetaObject::invokeMethod(server_, [this] { delete server_; }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    bool started() const { return started_; }

    // The whole program with its windows, its guard in `runtime`, downloading from this server.
    void startProgram(const QTemporaryDir& runtime) const
    {
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        createWindows();
        useInProgram();
    }

    // Points the program's downloads at this server, as the TCP greeting would.
    void useInProgram() const
    {
        serverLink->setServer(QStringLiteral("127.0.0.1"), serverLink->serverPort());
        serverLink->useHttpAccess({QString::number(server_->httpPort()), QStringLiteral("учитель"), QStringLiteral("пароль 1")});
    }

    void publish(const QString& relative, const QString& text) const
    {
        QDir(folder_.path()).mkpath(relative.section(u'/', 0, 0));
        QFile file(folder_.filePath(relative));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(text.toUtf8());
    }
    void withdraw(const QString& relative) const { QFile::remove(folder_.filePath(relative)); }

    // The request lines received so far ("GET /path HTTP/1.1").
    QList<QByteArray> requestLines() const
    {
        QList<QByteArray> lines;
        for (const QByteArray& head : server_->httpRequests())
            lines.append(head.left(head.indexOf("\r\n")));
        return lines;
    }

private:
    QTemporaryDir folder_;
    QThread thread_;
    SchoolServer* server_ = nullptr;
    bool started_ = false;
};

// A port on 127.0.0.1 where nothing listens.
inline quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}
