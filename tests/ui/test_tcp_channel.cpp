// The client side of the program's TCP conversation: the connect gives up at its time-out, nothing
// that arrives is lost or held beyond the read limit, a peer that hangs up (wholly or only its
// sending side) is noticed with what it sent kept, and writing to a peer that is gone fails quietly.
#include "ui/tcp_channel.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/fetch.h"

namespace {
constexpr int kTimeoutMs = 400;
const QString kLoopback = QStringLiteral("127.0.0.1");

// A listener on 127.0.0.1 and the connection it accepted from the channel.
struct Peer {
    QTcpServer server;
    QTcpSocket* socket = nullptr;

    bool connect(TcpChannel& channel)
    {
        if (!server.listen(QHostAddress::LocalHost, 0) ||
            !channel.connectTo(kLoopback, server.serverPort(), kTimeoutMs))
            return false;
        if (server.waitForNewConnection(5000))
            socket = server.nextPendingConnection();
        return socket != nullptr;
    }
    void send(const QByteArray& bytes)
    {
        socket->write(bytes);
        socket->waitForBytesWritten(5000);
    }
};

// A listening socket that completes no further connects: its one place in the queue is taken.
struct FullListener {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int queued = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    quint16 port = 0;

    FullListener()
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd, 0);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        ::connect(queued, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    ~FullListener()
    {
        ::close(queued);
        ::close(fd);
    }
};
} // namespace

class TestTcpChannel : public QObject {
    Q_OBJECT

  private slots:
    void connectFails_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("port"); // -1: a closed port, -2: a listener that accepts no more
        QTest::addRow("nobody listens") << kLoopback << -1;
        QTest::addRow("no answer within the time-out") << kLoopback << -2;
        QTest::addRow("a host name, never looked up") << "localhost" << -1;
        QTest::addRow("leading zeros") << "127.0.0.01" << -1;
    }
    void connectFails()
    {
        FullListener full;
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 closed = probe.serverPort();
        probe.close();
        const int port = FETCH(int, port);
        TcpChannel channel(64);
        QVERIFY(!channel.connectTo(FETCH(QString, address), port == -1 ? closed : full.port, kTimeoutMs));
        QVERIFY(!channel.isConnected());
    }

    // What the peer sent before it hung up is kept; the hang-up is noticed without a read.
    void hangUpIsNoticedAndWhatCameIsKept_data()
    {
        QTest::addColumn<bool>("wholly"); // else only its sending side, the way a greeting may end
        QTest::addRow("closes") << true;
        QTest::addRow("closes its sending side") << false;
    }
    void hangUpIsNoticedAndWhatCameIsKept()
    {
        TcpChannel channel(4096);
        Peer peer;
        QVERIFY(peer.connect(channel));
        QVERIFY(channel.send("conecZvon\r\n"));
        QTRY_COMPARE(peer.socket->bytesAvailable(), 11);
        QCOMPARE(peer.socket->readAll(), QByteArray("conecZvon\r\n"));
        peer.send("conec$8080$");
        if (FETCH(bool, wholly))
            peer.socket->disconnectFromHost();
        else
            QCOMPARE(::shutdown(int(peer.socket->socketDescriptor()), SHUT_WR), 0);
        QTRY_VERIFY(!channel.isConnected());
        QCOMPARE(channel.readAll(), QByteArray("conec$8080$"));
        QCOMPARE(channel.readAll(), QByteArray());
    }

    // A flood waits at the limit in the kernel and comes, all of it and in order, as it is taken.
    void readLimitHoldsBackWithoutLoss()
    {
        constexpr qsizetype kLimit = 4096;
        TcpChannel channel(kLimit);
        Peer peer;
        QVERIFY(peer.connect(channel));
        QByteArray sent;
        for (int i = 0; sent.size() < 40 * kLimit; ++i)
            sent += QByteArray::number(i) + ' ';
        peer.socket->write(sent);
        QByteArray received;
        while (received.size() < sent.size()) {
            QTest::qWait(5);
            QVERIFY(channel.bytesAvailable() <= kLimit);
            const QByteArray taken = channel.readAll();
            QVERIFY(taken.size() <= kLimit);
            received += taken;
            QVERIFY(channel.isConnected());
        }
        QCOMPARE(received, sent);
    }

    // Connecting again closes the connection before and throws away what it left.
    void aNewConnectionStartsEmpty()
    {
        TcpChannel channel(4096);
        Peer first, second;
        QVERIFY(first.connect(channel));
        first.send("left over");
        QTRY_COMPARE(channel.bytesAvailable(), 9);
        QVERIFY(second.connect(channel));
        QCOMPARE(channel.bytesAvailable(), 0);
        QTRY_COMPARE(first.socket->state(), QAbstractSocket::UnconnectedState);
    }

    // Written before the channel has noticed the hang-up: the first line meets a closed socket,
    // the next a reset connection, the later ones a broken pipe. Had that raised SIGPIPE, the test
    // would have ended here.
    void writeToAPeerThatIsGoneFailsQuietly()
    {
        TcpChannel channel(4096);
        Peer peer;
        QVERIFY(peer.connect(channel));
        peer.socket->abort();
        QList<bool> written;
        for (int i = 0; i < 5; ++i) {
            QThread::msleep(20);
            written << channel.send("conecZvon\r\n");
        }
        QCOMPARE(written, (QList<bool>{true, false, false, false, false}));
    }
};

QTEST_GUILESS_MAIN(TestTcpChannel)
#include "test_tcp_channel.moc"
