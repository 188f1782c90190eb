// The program in server mode meeting a school server whose HTTP answers go wrong: a body that
// stalls half-way, a 100 MB flood, an answer in pieces, a hang-up half-way, bytes that are not
// HTTP, error statuses, and answers that come late or a few bytes at a time. The school server tool
// greets the program and announces the HTTP port of a misbehaving server in this test. The program
// stays up, keeps every stored scheme and the list, and its windows go on meanwhile.
#include "settings/settings_store.h"

#include <QHostAddress>
#include <QPointer>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include "program_run.h"
#include "support/fetch.h"

namespace {
const QString kServerList = QStringLiteral("Всё.\r\n\r\n---\r\nЖдём.\r\n\r\n---\r\nСерверный");
const QByteArray kServerScheme = QStringLiteral("9:00:9:45:45:10:").repeated(7).toLatin1();
const QString kListMissing = QStringLiteral("Список звонков отсутствует на сервере");

const QByteArray kStoredCalendar = "01.01.2027;без звонков;Новый год\r\n";
// Longer than the program ever keeps its windows waiting; far shorter than a download here.
constexpr qint64 kLongestStallMs = 1000;

enum class Misbehaviour { StallMidBody, Flood, Split, CloseEarly, Garbage, ListFails, CalendarForbidden, Late, Trickle };

QByteArray head(qint64 length, QByteArray status = "200 OK")
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
           QByteArray::number(length) + "\r\n\r\n";
}

// An HTTP server on 127.0.0.1 that answers every request in one wrong way.
class MisbehavingServer : public QObject {
  public:
    explicit MisbehavingServer(Misbehaviour how) : how_(how)
    {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            }
        });
    }
    quint16 port() const { return server_.serverPort(); }
    int requests() const { return requests_; }

  private:
    void read(QTcpSocket* socket)
    {
        QByteArray& got = received_[socket];
        got += socket->readAll();
        if (!got.contains("\r\n\r\n") || got.startsWith("done"))
            return;
        const QByteArray target = got.split(' ').value(1);
        got = "done";
        ++requests_;
        answer(socket, target);
    }
    void answer(QTcpSocket* socket, const QByteArray& target)
    {
        const QByteArray body = target.endsWith("spisok.ini") ? kServerList.toUtf8() : kServerScheme;
        const QByteArray whole = head(body.size()) + body;
        switch (how_) {
        case Misbehaviour::StallMidBody:
            socket->write(head(body.size() + 4000) + body); // and the rest never comes
            break;
        case Misbehaviour::Flood:
            socket->write(head(kFloodBytes));
            flood(socket, 0);
            break;
        case Misbehaviour::Split:
            sendInPieces(socket, whole);
            break;
        case Misbehaviour::CloseEarly:
            socket->write(head(body.size() + 4000) + body);
            socket->disconnectFromHost();
            break;
        case Misbehaviour::Garbage: {
            QByteArray noise(4096, Qt::Uninitialized);
            QRandomGenerator random(9);
            for (char& c : noise)
                c = char(random.bounded(256));
            socket->write(noise);
            socket->disconnectFromHost();
            break;
        }
        case Misbehaviour::ListFails:
            socket->write(target.endsWith("spisok.ini") ? head(0, "500 Internal Server Error") : whole);
            break;
        case Misbehaviour::CalendarForbidden:
            socket->write(target.endsWith("kalendar.ini") ? head(0, "403 Forbidden") : whole);
            break;
        case Misbehaviour::Late:
            QTimer::singleShot(3000, socket, [socket, whole] { socket->write(whole); });
            break;
        case Misbehaviour::Trickle:
            trickle(socket, whole);
            break;
        }
    }
    // Eight bytes every tenth of a second: a file of a few hundred bytes takes seconds.
    void trickle(QTcpSocket* socket, const QByteArray& rest)
    {
        socket->write(rest.left(8));
        if (rest.size() > 8)
            QTimer::singleShot(100, socket, [this, socket, rest] { trickle(socket, rest.mid(8)); });
    }
    // 100 MB, a megabyte at a time as the peer takes them, until it hangs up.
    void flood(QTcpSocket* socket, qint64 sent)
    {
        QPointer<QTcpSocket> alive(socket);
        const QByteArray chunk(1024 * 1024, 'z');
        while (sent < kFloodBytes && socket->bytesToWrite() < 4 * chunk.size()) {
            socket->write(chunk);
            sent += chunk.size();
        }
        if (sent < kFloodBytes)
            QTimer::singleShot(5, this, [this, alive, sent] {
                if (alive && alive->state() == QAbstractSocket::ConnectedState)
                    flood(alive, sent);
            });
    }
    // The answer in four pieces, cut inside the status line, the head and the body.
    void sendInPieces(QTcpSocket* socket, const QByteArray& whole)
    {
        QPointer<QTcpSocket> alive(socket);
        const QList<qsizetype> cuts{0, 7, 40, whole.size() - 5, whole.size()};
        for (int i = 0; i + 1 < cuts.size(); ++i)
            QTimer::singleShot(100 * i, this, [alive, piece = whole.mid(cuts[i], cuts[i + 1] - cuts[i])] {
                if (alive)
                    alive->write(piece);
            });
    }

    static constexpr qint64 kFloodBytes = 100LL * 1024 * 1024;
    Misbehaviour how_;
    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> received_;
    int requests_ = 0;
};
} // namespace

class TestFaultsServer : public QObject {
    Q_OBJECT
    QTemporaryDir toolFolder;

    // The school server tool, greeting with the given HTTP port; its TCP port, or 0.
    quint16 startTool(QProcess& tool, quint16 httpPort)
    {
        tool.start(QStringLiteral(SCHOOL_SERVER_EXECUTABLE),
                   {QStringLiteral("--folder"), toolFolder.path(), QStringLiteral("--tcp-port"),
                    QStringLiteral("0"), QStringLiteral("--http-port"), QStringLiteral("0"),
                    QStringLiteral("--login"), QStringLiteral("zavuch"), QStringLiteral("--password"),
                    QStringLiteral("demo"), QStringLiteral("--advertise-http-port"),
                    QString::number(httpPort)});
        QByteArray printed;
        while (!printed.contains("http ") && tool.waitForReadyRead(10000))
            printed += tool.readAllStandardOutput();
        for (const QByteArray& line : printed.split('\n'))
            if (line.startsWith("tcp "))
                return quint16(line.mid(4).trimmed().toUInt());
        return 0;
    }
    // Server mode with copies of the server's list and two schemes stored by an earlier session.
    static void prepare(const ProgramRun& run, quint16 tcpPort)
    {
        QFile::copy(run.path(u"data.000"), run.path(u"data.bcs"));
        SettingsStore store(run.path(u"data.bcs"));
        const auto set = [&](const char* column, int id, const QString& value) {
            store.write(QStringLiteral("Setting"), QString::fromLatin1(column), value, QString::number(id));
        };
        set("set_1", 3, QStringLiteral("127.0.0.1"));
        set("set_1", 4, QString::number(tcpPort));
        set("set_1", 7, QStringLiteral("0"));
        run.write(QStringLiteral("server/spisok.ini"), ProgramRun::listBytes(QStringLiteral("Обычный")));
        run.write(QStringLiteral("server/Обычный.ini"), ProgramRun::schemeBytes());
        run.write(QStringLiteral("server/Вечерний.ini"), ProgramRun::schemeBytes());
        run.write(QStringLiteral("server/kalendar.ini"), kStoredCalendar);
    }

    // A start in server mode, against the school server tool announcing `http`, to the end of the
    // conversation; a run that could not start reads as crashed.
    ProbeResult runAgainst(const MisbehavingServer& http, const ProgramRun& run)
    {
        QProcess tool;
        const quint16 tcpPort = startTool(tool, http.port());
        if (tcpPort == 0)
            return {};
        prepare(run, tcpPort);
        const ProbeResult seen = run.probe(QStringLiteral("server"));
        tool.kill();
        tool.waitForFinished();
        return seen;
    }

  private slots:
    void brokenAnswersLeaveTheStoredSchemes_data()
    {
        QTest::addColumn<Misbehaviour>("how");
        QTest::addColumn<QString>("note");
        const QString unreachable = QStringLiteral("нет связи с сервером");
        QTest::addRow("stalls in the middle of the body")
            << Misbehaviour::StallMidBody << QStringLiteral("сервер отвечает слишком медленно");
        QTest::addRow("floods 100 MB") << Misbehaviour::Flood << unreachable;
        QTest::addRow("hangs up in the middle of the body") << Misbehaviour::CloseEarly << unreachable;
        QTest::addRow("answers garbage") << Misbehaviour::Garbage << unreachable;
        QTest::addRow("answers 500 for the list") << Misbehaviour::ListFails << QStringLiteral("сервер ответил ошибкой 500");
        QTest::addRow("answers 403 for the calendar")
            << Misbehaviour::CalendarForbidden << QStringLiteral("сервер ответил ошибкой 403");
    }

    void brokenAnswersLeaveTheStoredSchemes()
    {
        QFETCH(Misbehaviour, how);
        QFETCH(QString, note);
        MisbehavingServer http(how);
        ProgramRun run;
        const ProbeResult seen = runAgainst(http, run);
        QVERIFY(!seen.crashed);
        QVERIFY(http.requests() >= 1);
        // The stored scheme stays in force, with a note on the server beside its name.
        QVERIFY2(seen.status.startsWith(u"Обычный (" + note + u")\r\n"), qPrintable(seen.status));
        QCOMPARE(run.read(QStringLiteral("server/spisok.ini")),
                 ProgramRun::listBytes(QStringLiteral("Обычный")));
        QCOMPARE(run.read(QStringLiteral("server/Обычный.ini")), ProgramRun::schemeBytes());
        QCOMPARE(run.read(QStringLiteral("server/Вечерний.ini")), ProgramRun::schemeBytes());
        QCOMPARE(run.read(QStringLiteral("server/kalendar.ini")), kStoredCalendar);
        QCOMPARE(run.read(QStringLiteral("local/spisok.ini")),
                 ProgramRun::listBytes(QStringLiteral("Обычный")));
        QVERIFY2(seen.longestStallMs < kLongestStallMs, qPrintable(QString::number(seen.longestStallMs)));
    }

    // A school's network may be slow: a server that takes seconds for each file is still taken,
    // and the windows never wait for it.
    void slowServerIsSyncedWhileTheWindowsGoOn_data()
    {
        QTest::addColumn<Misbehaviour>("how");
        QTest::addRow("answers each file after 3 s") << Misbehaviour::Late;
        QTest::addRow("sends each file a few bytes at a time") << Misbehaviour::Trickle;
    }

    void slowServerIsSyncedWhileTheWindowsGoOn()
    {
        MisbehavingServer http(FETCH(Misbehaviour, how));
        ProgramRun run;
        const ProbeResult seen = runAgainst(http, run);
        QVERIFY(!seen.crashed);
        QCOMPARE(http.requests(), 3);
        QVERIFY2(!seen.status.contains(u'('), qPrintable(seen.status));
        QCOMPARE(run.read(QStringLiteral("server/spisok.ini")), encodeLocalText(kServerList + u"\r\n"));
        QCOMPARE(run.read(QStringLiteral("server/Серверный.ini")), kServerScheme + "\r\n");
        QVERIFY2(seen.longestStallMs < kLongestStallMs, qPrintable(QString::number(seen.longestStallMs)));
    }

    // An answer that arrives in pieces is still one whole answer.
    void answerInPiecesArrivesWhole()
    {
        MisbehavingServer http(Misbehaviour::Split);
        ProgramRun run;
        const ProbeResult seen = runAgainst(http, run);
        QVERIFY(!seen.crashed);
        QVERIFY(!seen.status.startsWith(kListMissing));
        QCOMPARE(run.read(QStringLiteral("server/spisok.ini")), encodeLocalText(kServerList + u"\r\n"));
        QCOMPARE(run.read(QStringLiteral("server/Серверный.ini")), kServerScheme + "\r\n");
    }
};

QTEST_GUILESS_MAIN(TestFaultsServer)
#include "test_faults_server.moc"
