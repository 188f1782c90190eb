#include "server/address_check.h"
#include "server/server_answer.h"

#include <QTest>

class TestServerAnswer : public QObject {
    Q_OBJECT

private slots:
    void answerFields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isAnswer");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");

        QTest::addRow("all ten fields") << "conec$8080$a$b$c$d$e$f$teacher$secret$" << true << "8080"
                                        << "teacher" << "secret";
        QTest::addRow("field 0 not empty") << "conecX$8080$a$b$c$d$e$f$teacher$secret$" << true << "8080"
                                           << "teacher" << "secret";
        QTest::addRow("later fields ignored") << "conec$81$a$b$c$d$e$f$t$s$more$and more$" << true << "81"
                                              << "t" << "s";
        QTest::addRow("line end after the fields") << "conec$81$a$b$c$d$e$f$t$s$\r\n" << true << "81" << "t"
                                                   << "s";
        QTest::addRow("password without its $") << "conec$8080$a$b$c$d$e$f$teacher$secret" << true << "8080"
                                                << "teacher" << "";
        QTest::addRow("empty password") << "conec$8080$a$b$c$d$e$f$teacher$$" << true << "8080" << "teacher"
                                        << "";
        QTest::addRow("fewer fields") << "conec$8080$a$b$" << true << "8080" << "" << "";
        QTest::addRow("port without its $") << "conec$8080" << false << "" << "" << "";
        QTest::addRow("the mark alone") << "conec" << false << "" << "" << "";
        // The port goes into the download address with the credentials: anything but a port
        // number is garbage.
        QTest::addRow("port naming another host") << "conec$0@localhost:18031$a$b$c$d$e$f$t$s$" << false << ""
                                                  << "" << "";
        QTest::addRow("port with a path") << "conec$80/elsewhere$a$b$c$d$e$f$t$s$" << false << "" << "" << "";
        QTest::addRow("empty port") << "conec$$a$b$c$d$e$f$t$s$" << false << "" << "" << "";
        QTest::addRow("port 0") << "conec$0$a$b$c$d$e$f$t$s$" << false << "" << "" << "";
        QTest::addRow("port beyond 65535") << "conec$65536$a$b$c$d$e$f$t$s$" << false << "" << "" << "";
        QTest::addRow("port with a sign") << "conec$+80$a$b$c$d$e$f$t$s$" << false << "" << "" << "";
        QTest::addRow("port with a space") << "conec$ 80$a$b$c$d$e$f$t$s$" << false << "" << "" << "";
        QTest::addRow("highest port") << "conec$65535$a$b$c$d$e$f$t$s$" << true << "65535" << "t" << "s";
        QTest::addRow("foreign text") << "hello$8080$a$b$c$d$e$f$teacher$secret$" << false << "" << "" << "";
        QTest::addRow("mark not at the start") << " conec$8080$a$b$c$d$e$f$t$s$" << false << "" << "" << "";
        QTest::addRow("mark in other case") << "CONEC$8080$a$b$c$d$e$f$t$s$" << false << "" << "" << "";
        QTest::addRow("nothing received") << "" << false << "" << "" << "";
    }

    void answerFields()
    {
        QFETCH(QString, text);
        QFETCH(bool, isAnswer);
        const std::optional<ServerAnswer> answer = parseServerAnswer(text);
        QCOMPARE(answer.has_value(), isAnswer);
        if (!answer)
            return;
        QTEST(answer->httpPort, "port");
        QTEST(answer->login, "login");
        QTEST(answer->password, "password");
    }

    void fieldByIndex()
    {
        const QString answer = QStringLiteral("conec0$1$2$3$");
        QCOMPARE(answerField(answer, 0), QStringLiteral("0"));
        QCOMPARE(answerField(answer, 2), QStringLiteral("2"));
        QCOMPARE(answerField(answer, 3), QStringLiteral("3"));
        QCOMPARE(answerField(answer, 4), QString());
        QCOMPARE(answerField(answer, 9), QString());
    }

    void receivedBytesOutsideAsciiReadAsQuestionMarks()
    {
        QCOMPARE(asciiText(QByteArray("conec$80$\xD0\x9F\xFF$")), QStringLiteral("conec$80$???$"));
        QCOMPARE(asciiText(QByteArray("a\0b", 3)), QString(QStringLiteral("a") + QChar(0) + u'b'));
    }

    void sentLinesAreAsciiWithCrLf()
    {
        QCOMPARE(asciiLine(QString::fromUtf16(kHello)), QByteArray("conecZvon\r\n"));
        QCOMPARE(asciiLine(QStringLiteral("Звон1")), QByteArray("????1\r\n"));
    }

    void addressCheck_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::addRow("plain") << "192.168.1.10" << true;
        QTest::addRow("leading zeros") << "010.001.000.001" << true;
        QTest::addRow("highest") << "255.255.255.255" << true;
        QTest::addRow("loopback") << "127.0.0.1" << true;
        QTest::addRow("three parts") << "192.168.1" << false;
        QTest::addRow("five parts") << "192.168.1.10.5" << false;
        QTest::addRow("part above 255") << "192.168.1.256" << false;
        QTest::addRow("empty part") << "192.168..10" << false;
        QTest::addRow("empty text") << "" << false;
        QTest::addRow("trailing dot") << "192.168.1.10." << false;
        QTest::addRow("sign") << "+1.2.3.4" << false;
        QTest::addRow("negative part") << "1.2.3.-4" << false;
        QTest::addRow("space") << " 1.2.3.4" << false;
        QTest::addRow("host name") << "school.local" << false;
    }

    void addressCheck()
    {
        QFETCH(QString, address);
        QTEST(isIpv4Address(address), "valid");
    }

    void plainAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("plain");
        QTest::addRow("leading zeros read as decimal") << "010.001.000.001" << "10.1.0.1";
        QTest::addRow("already plain") << "192.168.1.10" << "192.168.1.10";
        QTest::addRow("zero parts") << "000.0.00.0" << "0.0.0.0";
        QTest::addRow("not an address stays") << "school.local" << "school.local";
        QTest::addRow("empty stays") << "" << "";
    }

    void plainAddress()
    {
        QFETCH(QString, address);
        QTEST(plainIpv4(address), "plain");
    }

    void addressPart_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<bool>("valid");
        QTest::addRow("zero") << "0" << true;
        QTest::addRow("255") << "255" << true;
        QTest::addRow("leading zeros") << "00255" << true;
        QTest::addRow("256") << "256" << false;
        QTest::addRow("empty") << "" << false;
        QTest::addRow("letters") << "1a" << false;
        QTest::addRow("negative zero") << "-0" << false;
    }

    void addressPart()
    {
        QFETCH(QString, part);
        QTEST(isAddressPart(part), "valid");
    }

    void portCheck_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("valid");
        QTest::addRow("lowest") << "1" << true;
        QTest::addRow("highest") << "65535" << true;
        QTest::addRow("usual") << "5050" << true;
        QTest::addRow("zero") << "0" << false;
        QTest::addRow("one too high") << "65536" << false;
        QTest::addRow("wraps to a small port") << "65616" << false;
        QTest::addRow("huge") << "4294967377" << false;
        QTest::addRow("empty") << "" << false;
        QTest::addRow("template's none") << "-1" << false;
        QTest::addRow("sign") << "+80" << false;
        QTest::addRow("space") << " 80" << false;
        QTest::addRow("letters") << "80a" << false;
    }

    void portCheck()
    {
        QFETCH(QString, port);
        QTEST(isPortNumber(port), "valid");
    }
};

QTEST_GUILESS_MAIN(TestServerAnswer)
#include "test_server_answer.moc"
