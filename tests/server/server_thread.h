#pragma once
#include "school_server.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QThread>
#include <memory>

// A school server on its own thread, so that the program's blocking downloads on the test's
// thread get their answers.
class ServerThread {
public:
    explicit ServerThread(SchoolServerOptions options) : server_(new SchoolServer(std::move(options)))
    {
        server_->moveToThread(&thread_);
        thread_.start();
        QMetaObject::invokeMethod(
            server_, [this] { started_ = server_->start(); }, Qt::BlockingQueuedConnection);
    }
    ~ServerThread()
    {
        QMetaObject::invokeMethod(
            server_, [this] { delete server_; }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;

    bool started() const { return started_; }
    QString error() const { return server_->error(); }
    quint16 tcpPort() const { return server_->tcpPort(); }
    quint16 httpPort() const { return server_->httpPort(); }
    QString url(const QString& path) const
    {
        return u"http://127.0.0.1:" + QString::number(httpPort()) + path;
    }
    // The request lines received, e.g. "GET /zvonok/spisok.ini HTTP/1.1".
    QList<QByteArray> requestLines() const
    {
        QList<QByteArray> lines;
        for (const QByteArray& head : server_->httpRequests())
            lines << head.left(head.indexOf("\r\n"));
        return lines;
    }
    QList<QByteArray> requests() const { return server_->httpRequests(); }
    QList<QByteArray> greetingLines() const { return server_->greetingLines(); }
    int tcpConnections() const { return server_->tcpConnections(); }

private:
    QThread thread_;
    SchoolServer* server_;
    bool started_ = false;
};

// A loopback port where nothing listens (it was free a moment ago).
inline quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}
