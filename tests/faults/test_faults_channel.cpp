// The request channel of the running program meeting a sender of the same user that does not keep
// to its rules: a request without end, connections left open by the thousand, bytes that are no
// words. The program hangs up on each, stays up and still takes a later start's request at once.
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {
// How many connections the program may have open, as on a usual desktop.
constexpr rlim_t kProgramFileLimit = 1024;

// The real program without windows, in a fresh folder, whose output is gathered.
class HeadlessProgram {
  public:
    QTemporaryDir folder;
    QTemporaryDir runtime;
    QProcess process;
    QByteArray output;

    HeadlessProgram()
    {
        QFile::copy(QStringLiteral(ZORVIK_TEMPLATE_DB), folder.path() + u"/data.000");
        process.setWorkingDirectory(folder.path());
        process.setProcessEnvironment(environment());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setChildProcessModifier([] {
            rlimit limit{};
            ::getrlimit(RLIMIT_NOFILE, &limit);
            limit.rlim_cur = std::min(limit.rlim_max, kProgramFileLimit);
            ::setrlimit(RLIMIT_NOFILE, &limit);
        });
        process.start(QStringLiteral(ZORVIK_EXECUTABLE), {QStringLiteral("--headless")});
    }
    ~HeadlessProgram()
    {
        process.kill();
        process.waitForFinished();
    }
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.remove(QStringLiteral("DISPLAY"));
        return env;
    }
    QString socketPath() const { return runtime.path() + u"/My_Vedal_Zvonok.socket"; }
    // Whether the program has printed that by now.
    bool said(const QByteArray& text)
    {
        output += process.readAll();
        return output.contains(text);
    }
    bool listens() { return said("Зорвик: звонки без окна"); }
    // "zorvik --ring peremena", as a later start: its exit code, or -1 when it did not end in time.
    int ring() const
    {
        QProcess start;
        start.setProcessEnvironment(environment());
        start.start(QStringLiteral(ZORVIK_EXECUTABLE), {QStringLiteral("--ring"), QStringLiteral("peremena")});
        const bool ended = start.waitForFinished(30000);
        start.kill();
        return ended && start.exitStatus() == QProcess::NormalExit ? start.exitCode() : -1;
    }
};

// A connection of this test to the program's socket, made without waiting.
class Connection {
  public:
    explicit Connection(const QString& path)
    {
        const QByteArray name = QFile::encodeName(path);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, name.constData(), std::min(size_t(name.size()), sizeof address.sun_path - 1));
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~Connection()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool connected() const { return fd_ >= 0; }
    // The bytes the socket took now, or -1 once the program has hung up.
    qsizetype send(const QByteArray& bytes) const
    {
        const ssize_t n = ::send(fd_, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
        if (n >= 0)
            return n;
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
    }
    // Sends all of `bytes` and hangs up, as a later start does.
    void sendAndHangUp(const QByteArray& bytes)
    {
        for (qsizetype done = 0; done < bytes.size();) {
            const qsizetype n = send(bytes.mid(done));
            if (n < 0)
                break;
            done += n;
        }
        ::close(fd_);
        fd_ = -1;
    }
    // True once the program has hung up on this connection.
    bool hungUp() const
    {
        char byte;
        const ssize_t n = ::recv(fd_, &byte, 1, MSG_DONTWAIT);
        return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
    }

  private:
    int fd_ = -1;
};
} // namespace

class TestFaultsChannel : public QObject {
    Q_OBJECT

  private slots:
    // A request is a few words: one that does not end is hung up on long before it could fill the
    // program's memory, and the program goes on taking requests.
    void anEndlessRequestIsHungUpOn()
    {
        HeadlessProgram program;
        QTRY_VERIFY_WITH_TIMEOUT(program.listens(), 30000);
        Connection endless(program.socketPath());
        QVERIFY(endless.connected());
        const QByteArray chunk(64 * 1024, 'x');
        constexpr qint64 kEnough = 64 * 1024 * 1024;
        qint64 sent = 0;
        bool hungUp = false;
        QVERIFY(QTest::qWaitFor(
            [&] {
                const qsizetype n = endless.send(chunk);
                hungUp = n < 0;
                sent += std::max<qsizetype>(n, 0);
                return hungUp || sent > kEnough;
            },
            60000));
        QVERIFY2(hungUp, qPrintable(QStringLiteral("the program took %1 bytes of one request").arg(sent)));
        QCOMPARE(program.ring(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(program.said(" перемена: "), 10000);
    }

    // Connections left open by the thousand hold up neither a later start's request nor a bell,
    // and each of them is hung up on.
    void idleConnectionsHoldUpNothing()
    {
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, 4096);
        ::setrlimit(RLIMIT_NOFILE, &limit);
        if (limit.rlim_cur < 2 * kProgramFileLimit)
            QSKIP("this test process may not open enough connections");
        HeadlessProgram program;
        QTRY_VERIFY_WITH_TIMEOUT(program.listens(), 30000);
        std::vector<std::unique_ptr<Connection>> idle;
        for (rlim_t i = 0; i < kProgramFileLimit + 100; ++i) {
            auto connection = std::make_unique<Connection>(program.socketPath());
            if (connection->connected())
                idle.push_back(std::move(connection));
        }
        QVERIFY(!idle.empty());

        QCOMPARE(program.ring(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(program.said(" перемена: "), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(idle.begin(), idle.end(), [](const auto& c) { return c->hungUp(); }),
                                 10000);
        QCOMPARE(program.process.state(), QProcess::Running);
    }

    // Words that are no request reach the service log escaped and cut short: no control byte of
    // the sender steers the terminal or starts a line of its own.
    void foreignWordsAreLoggedEscapedAndCut()
    {
        HeadlessProgram program;
        QTRY_VERIFY_WITH_TIMEOUT(program.listens(), 30000);
        Connection sender(program.socketPath());
        QVERIFY(sender.connected());
        sender.sendAndHangUp("\x1b]0;title\x07\x1b[2J\r" + QByteArray(3000, 'x') + '\n');

        const auto printed = [&] {
            program.said({});
            const qsizetype start = program.output.indexOf("Без окна нечего открыть");
            return start < 0 ? QByteArray() : program.output.mid(start);
        };
        QTRY_VERIFY_WITH_TIMEOUT(printed().contains('\n'), 10000);
        const QByteArray line = printed().split('\n')[0];
        QVERIFY2(line.startsWith("Без окна нечего открыть: \\x{1b}]0;title\\x{7}\\x{1b}[2J\\x{d}xxx"),
                 line.left(200).toPercentEncoding().constData());
        QVERIFY2(line.size() < 300, QByteArray::number(line.size()).constData());
        QVERIFY(line.endsWith("x…"));
    }
};

QTEST_GUILESS_MAIN(TestFaultsChannel)
#include "test_faults_channel.moc"
