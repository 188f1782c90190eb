// The channel through which a later start hands its request to the running program: each sender's
// bytes arrive whole and apart from any other's, and only the owner may use the socket file.
#include "ui/local_channel.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "support/fetch.h"

namespace {
// Sends from another thread, as another process would, so that a message larger than the socket's
// buffer cannot block the listener's event loop; the sender's result.
bool sendAside(const QString& path, const QByteArray& bytes)
{
    std::future<bool> sent = std::async(std::launch::async, [&] { return sendToLocalListener(path, bytes); });
    while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QTest::qWait(10);
    return sent.get();
}

// A sender that has connected and not yet hung up.
int connected(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}
} // namespace

class TestLocalChannel : public QObject {
    Q_OBJECT
    QTemporaryDir folder;
    QString path() const { return folder.filePath(QStringLiteral("test.socket")); }

  private slots:
    void messageArrivesWhole_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addRow("nothing") << QByteArray();
        QTest::addRow("words") << QByteArray("--ring\nperemena\n");
        QTest::addRow("UTF-8") << QStringLiteral("Зорвик\n").toUtf8();
        QTest::addRow("as long as a message may be") << QByteArray(LocalListener::kMaxMessageBytes, 'w');
    }
    void messageArrivesWhole()
    {
        LocalListener listener;
        QVERIFY(listener.listen(path()));
        QSignalSpy arrived(&listener, &LocalListener::messageArrived);
        QVERIFY(sendAside(path(), FETCH(QByteArray, message)));
        QTRY_COMPARE(arrived.size(), 1);
        QCOMPARE(arrived.at(0).at(0).toByteArray(), FETCH(QByteArray, message));
    }

    // A message longer than any request is no request: the listener hangs up on it and takes the next.
    void aMessageTooLongNeverArrives()
    {
        LocalListener listener;
        QVERIFY(listener.listen(path()));
        QSignalSpy arrived(&listener, &LocalListener::messageArrived);
        sendAside(path(), QByteArray(LocalListener::kMaxMessageBytes + 1, 'w'));
        QVERIFY(sendAside(path(), "next"));
        QTRY_COMPARE(arrived.size(), 1);
        QCOMPARE(arrived.at(0).at(0).toByteArray(), QByteArray("next"));
    }

    // A sender that is slow to finish keeps its message apart from one that comes and goes meanwhile.
    void sendersAtTheSameTimeStayApart()
    {
        LocalListener listener;
        QVERIFY(listener.listen(path()));
        QSignalSpy arrived(&listener, &LocalListener::messageArrived);
        const int slow = connected(path());
        QVERIFY(slow >= 0);
        QCOMPARE(::write(slow, "first ", 6), 6);
        QTest::qWait(50);
        QVERIFY(sendToLocalListener(path(), "second"));
        QTRY_COMPARE(arrived.size(), 1);
        QCOMPARE(::write(slow, "half", 4), 4);
        ::close(slow);
        QTRY_COMPARE(arrived.size(), 2);
        QCOMPARE(arrived.at(0).at(0).toByteArray(), QByteArray("second"));
        QCOMPARE(arrived.at(1).at(0).toByteArray(), QByteArray("first half"));
    }

    void socketFileIsTheOwnersAndGoesWithTheListener()
    {
        {
            LocalListener listener;
            QVERIFY(listener.listen(path()));
            QCOMPARE(QFileInfo(path()).permissions() &
                         ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                     QFile::Permissions());
        }
        QVERIFY(!QFileInfo::exists(path()));
        QVERIFY(!sendToLocalListener(path(), "nobody listens"));
    }

    // A file in the way is not taken over: removing a stale socket is the caller's decision.
    void aFileInTheWayIsLeft()
    {
        QFile other(path());
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("someone's file");
        other.close();
        LocalListener listener;
        QVERIFY(!listener.listen(path()));
        QVERIFY(other.open(QIODevice::ReadOnly));
        QCOMPARE(other.readAll(), QByteArray("someone's file"));
        QVERIFY(other.remove());
    }
};

QTEST_GUILESS_MAIN(TestLocalChannel)
#include "test_local_channel.moc"
