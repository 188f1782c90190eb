#pragma once
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

class QTcpServer;
class QTcpSocket;

// How the school server behaves. The defaults make a well-behaved server; the rest lets tests and
// demos make it misbehave.
struct SchoolServerOptions {
    enum class Greeting { Normal, Split, Foreign, Silent, AnswerAndClose };

    QString folder; // holds zvonok/, raspisanie/ and menu/
    QString login;
    QString password;
    QHostAddress listen{QHostAddress::LocalHost};
    quint16 tcpPort = 0; // 0: any free port
    quint16 httpPort = 0;
    bool greetingOnly = false; // no HTTP service: a web server beside it serves the files
    QList<QPair<QHostAddress, int>> allow; // who may ask for the greeting; empty: everyone

    Greeting greeting = Greeting::Normal;
    QString advertisedHttpPort; // sent in the greeting instead of the real HTTP port when set

    QByteArray charset = "utf-8"; // named in Content-Type; empty: none named
    QByteArray encoding;          // "gzip" or "deflate": bodies go packed whatever the client asks
    int status = 0;               // answer every request with this status instead
    int delayMs = 0;              // wait this long before answering
    bool stall = false;           // take requests and never answer
    QStringList dropPaths;        // decoded request paths answered by hanging up
};

// A small school server, on 127.0.0.1 unless told otherwise: a TCP service that answers "conecZvon"
// with the HTTP port and credentials, and (unless greeting only) an HTTP service that serves the
// files of a folder with Basic authentication.
class SchoolServer : public QObject {
    Q_OBJECT
public:
    explicit SchoolServer(SchoolServerOptions options, QObject* parent = nullptr);

    // Listens on both ports; false, with the reason in error(), when that fails.
    bool start();
    quint16 tcpPort() const { return tcpPort_; }
    quint16 httpPort() const { return httpPort_; }
    QString error() const { return error_; }

    // What the peers did, readable from any thread: the head of every HTTP request as received,
    // every line received on the TCP service, and the number of TCP connections taken.
    QList<QByteArray> httpRequests() const;
    QList<QByteArray> greetingLines() const;
    int tcpConnections() const;

signals:
    // One line per HTTP answer: the request line and the status (never the credentials).
    void served(const QByteArray& requestLine, int status);
    // A greeting connection from an address outside `allow`, closed unanswered.
    void refused(const QHostAddress& peer);

private:
    void takeTcpConnection();
    bool isAllowed(const QHostAddress& peer) const;
    void readGreeting(QTcpSocket* socket);
    void answerGreeting(QTcpSocket* socket);
    void takeHttpConnection();
    void readRequest(QTcpSocket* socket);
    void answerRequest(QTcpSocket* socket, const QByteArray& head);
    void sendResponse(QTcpSocket* socket, const QByteArray& requestLine, int status, QByteArray body);
    int fileFor(const QByteArray& target, QByteArray& body) const;

    SchoolServerOptions options_;
    QTcpServer* tcp_;
    QTcpServer* http_;
    quint16 tcpPort_ = 0;
    quint16 httpPort_ = 0;
    QString error_;
    QHash<QTcpSocket*, QByteArray> received_;

    mutable QMutex recordLock_;
    QList<QByteArray> httpRequests_;
    QList<QByteArray> greetingLines_;
    int tcpConnections_ = 0;
};

// Body packing that HTTP clients unpack.
QByteArray gzipPacked(const QByteArray& data);
QByteArray deflatePacked(const QByteArray& data);
