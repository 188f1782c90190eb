// The school server tool as the greeting service beside a web server: its settings file, and the
// running service as the program meets it.
#include "greeting_config.h"

#include <QFile>
#include <QProcess>
#include "support/greeting.h"
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Six lines, a count on which the line numbers in settingsFile_data rest. TCP port 0 lets the
// system pick a free port, so the tests need no fixed one. The password holds a colon and a space
// to show that both survive.
const QByteArray kGoodConfig = "# the school's greeting\n"
                               "listen = 127.0.0.1\n"
                               "tcp-port = 0\n"
                               "http-port = 8080\n"
                               "login = zavuch\n"
                               "password = s3cret:with spaces\n";

QByteArray withLine(const QByteArray& key, const QByteArray& value)
{
    QByteArray text;
    // The space added to the key keeps it from matching a longer key that begins with the same
    // letters.
    for (const QByteArray& line : kGoodConfig.split('\n'))
        if (!line.startsWith(QByteArray(key + ' ')))
            text += line + '\n';
    return text + key + " = " + value + '\n';
}
} // namespace

// The first tests feed text or files to the settings reader; the later ones start the built server
// with such a file and talk to it. writeConfig() and startService() serve that second part, and
// the temporary folder is shared, with one file name that writeConfig() fills anew on each call.
class TestGreetingService : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString writeConfig(const QByteArray& text, mode_t mode) const
    {
        // Gives the path, or an empty string if a step fails. The mode is set last and by chmod,
        // so it is exact, whatever the umask made of the new file.
        const QString path = dir.filePath(QStringLiteral("greeting.conf"));
        // This also matters after the 0400 row: an ordinary user could not open that file for
        // writing again.
        QFile::remove(path); // a fresh file, owned by this user
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
            return {};
        // Closing flushes the buffered text, so another process reads the file complete.
        file.close();
        return chmod(QFile::encodeName(path).constData(), mode) == 0 ? path : QString();
    }

    // Starts the tool as the service; the TCP port it printed, or 0 when it ended.
    quint16 startService(QProcess& service, const QString& config) const
    {
        service.start(QStringLiteral(SCHOOL_SERVER_EXECUTABLE),
                      {QStringLiteral("--greeting-config"), config});
        QByteArray printed;
        // Output may arrive in pieces, so it is gathered until the first line is complete.
        // waitForReadyRead() gives false when the process ends or stays silent for ten seconds,
        // and the loop then stops with what there is.
        while (!printed.contains('\n') && service.waitForReadyRead(10000))
            printed += service.readAllStandardOutput();
        // "tcp 40123" gives 40123; a text without that start, or none, gives 0. Standard error is
        // left unread, so callers can still show or search it.
        return printed.startsWith("tcp ") ? quint16(printed.mid(4).trimmed().toUInt()) : 0;
    }

  private slots:
    void settingsFile_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("error"); // empty: accepted
        QTest::addRow("complete") << kGoodConfig << QString();
        QTest::addRow("defaults for address and port")
            << QByteArray("http-port=80\nlogin=a\npassword=b\n") << QString();
        QTest::addRow("Windows line ends")
            << QByteArray("http-port=80\r\nlogin=a\r\npassword=b\r\n") << QString();
        // An absent key has no line to point at, so this message carries no number.
        QTest::addRow("no password") << QByteArray("http-port=80\nlogin=a\n")
                                     << QStringLiteral("\"password\" is missing");
        QTest::addRow("unknown key") << withLine("passwort", "x")
                                     << QStringLiteral("line 8: \"passwort\" is no known setting");
        QTest::addRow("twice") << kGoodConfig + "login = other\n"
                               << QStringLiteral("line 7: \"login\" is set twice");
        QTest::addRow("no equals sign")
            << QByteArray("http-port 80\n") << QStringLiteral("line 1: expected \"key = value\"");
        // Zero is refused here but allowed for tcp-port, whose range starts at 0: the HTTP port is
        // a number sent to the program, not one for the system to choose.
        QTest::addRow("HTTP port zero") << withLine("http-port", "0")
                                        << QStringLiteral("line 7: \"http-port\" is no port from 1 to 65535");
        QTest::addRow("TCP port too large")
            << withLine("tcp-port", "70000")
            << QStringLiteral("line 7: \"tcp-port\" is no port from 0 to 65535");
        QTest::addRow("address") << withLine("listen", "school")
                                 << QStringLiteral("line 7: \"listen\" is no IP address");
        QTest::addRow("dollar in password")
            << withLine("password", "a$b")
            << QStringLiteral(
                   "line 7: \"password\" must not hold \"$\" (it separates the fields of the greeting)");
        QTest::addRow("Cyrillic password")
            << withLine("password", "пароль")
            << QStringLiteral("line 7: \"password\" may hold printable ASCII characters only (the program "
                              "receives others as \"?\")");
        // The first colon ends the user name, so a colon is barred from the login alone; the
        // password in kGoodConfig has one and is accepted.
        QTest::addRow("colon in login")
            << withLine("login", "a:b")
            << QStringLiteral("line 7: \"login\" must not hold \":\" (it separates user name and password)");
        QTest::addRow("empty login") << withLine("login", "")
                                     << QStringLiteral("line 7: \"login\" must not be empty");
        // Commas and spaces both separate entries, and single addresses may stand beside subnets.
        QTest::addRow("allow list") << withLine("allow", "192.168.1.0/24, 10.0.0.5 127.0.0.1") << QString();
        QTest::addRow("allow a name")
            << withLine("allow", "192.168.1.0/24, school")
            << QStringLiteral("line 8: \"allow\" holds \"school\", which is no address or subnet (such as 192.168.1.0/24)");
        // A list without entries is an error, not the same as having no allow line, with which the
        // service does greet.
        QTest::addRow("allow nothing") << withLine("allow", ",")
                                       << QStringLiteral("line 8: \"allow\" names no address");
    }
    void settingsFile()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, error);
        QString reason;
        const auto config = parseGreetingConfig(text, reason);
        // For an accepted text the reason has to stay empty, as the expected error is.
        QCOMPARE(reason, error);
        QCOMPARE(config.has_value(), error.isEmpty());
    }

    void settingsFileValues()
    {
        QString reason;
        const auto config = parseGreetingConfig(kGoodConfig, reason);
        QVERIFY2(config, qPrintable(reason));
        QCOMPARE(config->listen, QHostAddress(QHostAddress::LocalHost));
        QCOMPARE(config->tcpPort, quint16(0));
        // The HTTP port is kept as text, while the TCP port is a number.
        QCOMPARE(config->httpPort, QStringLiteral("8080"));
        QCOMPARE(config->login, QStringLiteral("zavuch"));
        QCOMPARE(config->password, QStringLiteral("s3cret:with spaces"));
        const auto defaults = parseGreetingConfig("http-port=80\nlogin=a\npassword=b\n", reason);
        QVERIFY(defaults);
        QCOMPARE(defaults->tcpPort, quint16(5050));
        QCOMPARE(defaults->listen, QHostAddress(QHostAddress::LocalHost));
    }

    // One permission bit for the group or for others is enough for a refusal: 0620 lets the group
    // write but not read, and is refused too.
    void fileOthersMayReadIsRefused_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("accepted");
        QTest::addRow("0600") << 0600 << true;
        QTest::addRow("0400") << 0400 << true;
        QTest::addRow("0640") << 0640 << false;
        QTest::addRow("0604") << 0604 << false;
        QTest::addRow("0620") << 0620 << false;
    }
    void fileOthersMayReadIsRefused()
    {
        QFETCH(int, mode);
        QFETCH(bool, accepted);
        const QString path = writeConfig(kGoodConfig, mode_t(mode));
        QVERIFY(!path.isEmpty());
        QString reason;
        QCOMPARE(readGreetingConfig(path, reason).has_value(), accepted);
        // QString::number() writes the octal mode without a leading zero, so the expected text
        // adds it: 0640 gives "640" and then "0640".
        if (!accepted)
            QCOMPARE(reason, path + u": others may read or write it (mode 0" + QString::number(mode, 8) +
                                 u"); make it 0600");
    }

    void fileOfAnotherUserIsRefused()
    {
        if (geteuid() != 0)
            QSKIP("only root can give the file to another user");
        const QString path = writeConfig(kGoodConfig, 0600);
        // The mode stays 0600 and root can open the file all the same, so the refusal has to come
        // from the check of the owner.
        QVERIFY(chown(QFile::encodeName(path).constData(), 65534, 65534) == 0);
        QString reason;
        QVERIFY(!readGreetingConfig(path, reason));
        QVERIFY2(reason.contains(u"belongs to another user"), qPrintable(reason));
    }

    // What the program receives, byte for byte, and that no HTTP port is opened.
    void serviceAnswersTheHello()
    {
        QProcess service;
        const quint16 port = startService(service, writeConfig(kGoodConfig, 0600));
        QVERIFY2(port != 0, service.readAllStandardError().constData());
        // The HTTP port, login and password of kGoodConfig come back as fields closed by "$",
        // which is why the settings reader refuses that sign in a password.
        QCOMPARE(greetingAnswer(port, "with spaces$"), QByteArray("conec$8080$-$-$-$-$-$-$zavuch$s3cret:with spaces$"));
        QVERIFY(!service.readAllStandardOutput().contains("http"));
        // The service runs until told to stop. Waiting for its end keeps the QProcess from being
        // destroyed with the process still running.
        service.terminate();
        QVERIFY(service.waitForFinished(5000));
    }

    // Only the addresses of the allow list are greeted; another is cut off unanswered and logged.
    void serviceGreetsOnlyTheAllowList_data()
    {
        QTest::addColumn<QByteArray>("allow");
        QTest::addColumn<bool>("greeted");
        QTest::addRow("no list") << QByteArray() << true;
        QTest::addRow("the classroom subnet") << QByteArray("10.0.0.0/8, 127.0.0.0/8") << true;
        QTest::addRow("this address") << QByteArray("127.0.0.1") << true;
        QTest::addRow("another subnet") << QByteArray("192.168.1.0/24") << false;
    }
    void serviceGreetsOnlyTheAllowList()
    {
        QFETCH(QByteArray, allow);
        QFETCH(bool, greeted);
        QProcess service;
        const quint16 port =
            startService(service, writeConfig(allow.isEmpty() ? kGoodConfig : withLine("allow", allow), 0600));
        QVERIFY2(port != 0, service.readAllStandardError().constData());
        QCOMPARE(greetingAnswer(port, "with spaces$").startsWith("conec$8080$"), greeted);
        service.terminate();
        QVERIFY(service.waitForFinished(5000));
        // Read after the process has ended, so the log is complete; a greeted row must then show
        // no refusal, and a refused one must.
        const QByteArray logged = service.readAllStandardError();
        QCOMPARE(logged.contains("school_server: refused a greeting from 127.0.0.1 (not in \"allow\")"), !greeted);
    }

    // The service refuses to start on a file others may read, and never prints the password.
    void serviceRefusesAnOpenFile()
    {
        QProcess service;
        QCOMPARE(startService(service, writeConfig(kGoodConfig, 0644)), quint16(0));
        // waitForFinished() gives false for a process that has already ended, so the state is
        // asked first.
        QVERIFY(service.state() == QProcess::NotRunning || service.waitForFinished(5000));
        QCOMPARE(service.exitCode(), 2);
        const QByteArray said = service.readAllStandardError();
        QVERIFY2(said.contains("make it 0600"), said.constData());
        // The part of the password before its colon is enough to search for, and would also catch
        // a message that printed just that part.
        QVERIFY(!said.contains("s3cret"));
    }
};

QTEST_GUILESS_MAIN(TestGreetingService)
#include "test_greeting_service.moc"
