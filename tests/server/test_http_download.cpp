#include "server/http_download.h"
#include "server/http_text.h"
#include "server/server_urls.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include "server_thread.h"

#include "support/fetch.h"
#include "support/greeting.h"
#include "support/loaded_library.h"

namespace {
const QString kLogin = QStringLiteral("zavuch");
const QString kPassword = QStringLiteral("s3cret");
const QString kScheme = QStringLiteral("8:30:9:15:45:10:\r\n9:25:10:10:45:20:\r\n");
const QString kRussian = QStringLiteral("Уроки закончились.\r\nЖдём.\r\n");

QByteArray windows1251(const QString& text)
{
    return QStringEncoder("windows-1251").encode(text);
}
} // namespace

class TestHttpDownload : public QObject {
    Q_OBJECT
    QTemporaryDir folder;

    void put(const QString& name, const QByteArray& bytes)
    {
        QDir(folder.path()).mkpath(QStringLiteral("zvonok"));
        QFile file(folder.filePath(u"zvonok/" + name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    SchoolServerOptions options() const
    {
        SchoolServerOptions o;
        o.folder = folder.path();
        o.login = kLogin;
        o.password = kPassword;
        return o;
    }
    static QString get(const ServerThread& server, const QString& path, const QString& login = kLogin,
                       const QString& password = kPassword)
    {
        return httpGet(server.url(path), login, password);
    }

private slots:
    void initTestCase()
    {
        put(QStringLiteral("Обычный день.ini"), kScheme.toUtf8());
        put(QStringLiteral("Сокращённый день #2?.ini"), QByteArray("short\r\n"));
        put(QStringLiteral("utf8.ini"), kRussian.toUtf8());
        put(QStringLiteral("cp1251.ini"), windows1251(kRussian));
        put(QStringLiteral("lf.ini"), QByteArray("\n"));
        put(QStringLiteral("lflf.ini"), QByteArray("\n\n"));
        put(QStringLiteral("empty.ini"), QByteArray());
        put(QStringLiteral("big.ini"), QByteArray(kMaxDownloadBytes + 1, 'a'));
        put(QStringLiteral("fits.ini"), QByteArray(kMaxDownloadBytes - 1, 'b'));
    }

    // The program that never downloads never loads libcurl (the first test of this file).
    void curlIsLoadedAtTheFirstDownload()
    {
        QVERIFY(!libraryLoaded("libcurl.so.4"));
        ServerThread server(options());
        QVERIFY2(server.started(), qPrintable(server.error()));
        QCOMPARE(get(server, schemePath(QStringLiteral("Обычный день"))), kScheme);
        QVERIFY(libraryLoaded("libcurl.so.4"));
    }

    void status200GivesTheBody()
    {
        ServerThread server(options());
        QVERIFY2(server.started(), qPrintable(server.error()));
        QCOMPARE(get(server, schemePath(QStringLiteral("Обычный день"))), kScheme);
    }

    void namesArriveAsTheFilesName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("requestLine");
        QTest::addColumn<QString>("body");
        QTest::addRow("Cyrillic and space") << "Обычный день" << QByteArray(
                   "GET /zvonok/%D0%9E%D0%B1%D1%8B%D1%87%D0%BD%D1%8B%D0%B9%20%D0%B4%D0%B5%D0%BD%D1%8C.ini "
                   "HTTP/1.1") << kScheme;
        QTest::addRow("hash and question mark") << "Сокращённый день #2?" << QByteArray(
                   "GET "
                   "/zvonok/%D0%A1%D0%BE%D0%BA%D1%80%D0%B0%D1%89%D1%91%D0%BD%D0%BD%D1%8B%D0%B9%20%D0%B4%D0%B5"
                   "%D0%BD%D1%8C%20%232%3F.ini HTTP/1.1") << "short\r\n";
    }

    void namesArriveAsTheFilesName()
    {
        QFETCH(QString, name);
        ServerThread server(options());
        QVERIFY(server.started());
        QTEST(get(server, schemePath(name)), "body");
        QTEST(server.requestLines().value(0), "requestLine");
    }

    // The sample folder of the README's demonstration: a timetable and a menu for any date.
    void sampleFolderServesEveryDate_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("begins");
        QTest::addRow("timetable, Russian date") << timetablePath(QStringLiteral("01.09.2031")) << "rasp||";
        QTest::addRow("timetable, other date format") << timetablePath(QStringLiteral("1 Sep 2031")) << "rasp||";
        QTest::addRow("menu") << menuPath(QStringLiteral("15.12.2026")) << "<html>";
        QTest::addRow("rooms") << roomsPath() << "105/106/";
        QTest::addRow("a scheme has no template") << schemePath(QStringLiteral("нет такой")) << "";
    }
    void sampleFolderServesEveryDate()
    {
        QFETCH(QString, path);
        QFETCH(QString, begins);
        SchoolServerOptions o = options();
        o.folder = QStringLiteral(SCHOOL_SERVER_SAMPLE);
        o.charset = "windows-1251";
        ServerThread server(o);
        QVERIFY(server.started());
        const QString body = get(server, path);
        QVERIFY2(begins.isEmpty() ? body.isEmpty() : body.startsWith(begins), qPrintable(body.left(80)));
    }

    void otherStatusGivesEmptyText_data()
    {
        QTest::addColumn<int>("forcedStatus");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("path");
        QTest::addRow("401 wrong password") << 0 << "wrong" << "/zvonok/utf8.ini";
        QTest::addRow("404 missing file") << 0 << kPassword << "/zvonok/missing.ini";
        QTest::addRow("404 forced") << 404 << kPassword << "/zvonok/utf8.ini";
        QTest::addRow("500 forced") << 500 << kPassword << "/zvonok/utf8.ini";
    }

    void otherStatusGivesEmptyText()
    {
        QFETCH(int, forcedStatus);
        QFETCH(QString, password);
        QFETCH(QString, path);
        SchoolServerOptions o = options();
        o.status = forcedStatus;
        ServerThread server(o);
        QVERIFY(server.started());
        QCOMPARE(get(server, path, kLogin, password), QString());
        QCOMPARE(server.requestLines().size(), 1);
    }

    void authorizationHeaderOnEveryRequest_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("header");
        QTest::addRow("ASCII") << kLogin << kPassword
                               << QByteArray("Authorization: Basic emF2dWNoOnMzY3JldA==");
        QTest::addRow("Cyrillic as UTF-8") << "учитель"
            << "пароль" << QByteArray("Authorization: Basic 0YPRh9C40YLQtdC70Yw60L/QsNGA0L7Qu9GM");
        QTest::addRow("both empty") << "" << "" << QByteArray("Authorization: Basic Og==");
    }

    void authorizationHeaderOnEveryRequest()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(QByteArray, header);
        SchoolServerOptions o = options();
        o.login = login;
        o.password = password;
        ServerThread server(o);
        QVERIFY(server.started());
        QCOMPARE(get(server, QStringLiteral("/zvonok/utf8.ini"), login, password), kRussian);
        QCOMPARE(get(server, QStringLiteral("/zvonok/lflf.ini"), login, password), QStringLiteral("\n\n"));
        const QList<QByteArray> requests = server.requests();
        QCOMPARE(requests.size(), 2);
        for (const QByteArray& head : requests)
            QVERIFY2(head.contains(QByteArray("\r\n" + header + "\r\n")), head.constData());
    }

    void bodyDecodedByCharset_data()
    {
        QTest::addColumn<QByteArray>("charset");
        QTest::addColumn<QString>("file");
        QTest::addRow("UTF-8 named") << QByteArray("utf-8") << "utf8.ini";
        QTest::addRow("UTF-8, none named") << QByteArray() << "utf8.ini";
        QTest::addRow("Windows-1251 named") << QByteArray("windows-1251") << "cp1251.ini";
        QTest::addRow("Windows-1251 named in capitals") << QByteArray("\"Windows-1251\"") << "cp1251.ini";
    }

    void bodyDecodedByCharset()
    {
        QFETCH(QByteArray, charset);
        QFETCH(QString, file);
        SchoolServerOptions o = options();
        o.charset = charset;
        ServerThread server(o);
        QVERIFY(server.started());
        QCOMPARE(get(server, u"/zvonok/" + file), kRussian);
    }

    void windows1251WithoutCharsetIsReadAsUtf8()
    {
        SchoolServerOptions o = options();
        o.charset.clear();
        ServerThread server(o);
        QVERIFY(server.started());
        const QString text = get(server, QStringLiteral("/zvonok/cp1251.ini"));
        QVERIFY(text != kRussian);
        QVERIFY(text.contains(QChar::ReplacementCharacter));
    }

    void packedBodiesAreUnpacked_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addRow("gzip") << QByteArray("gzip");
        QTest::addRow("deflate") << QByteArray("deflate");
    }

    void packedBodiesAreUnpacked()
    {
        QFETCH(QByteArray, encoding);
        SchoolServerOptions o = options();
        o.encoding = encoding;
        o.charset = "windows-1251";
        ServerThread server(o);
        QVERIFY(server.started());
        QCOMPARE(get(server, QStringLiteral("/zvonok/cp1251.ini")), kRussian);
        QCOMPARE(get(server, QStringLiteral("/zvonok/fits.ini")).size(), kMaxDownloadBytes - 1);
    }

    void lineFeeds_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::addRow("one line feed is empty") << "lf.ini" << "";
        QTest::addRow("two line feeds stay") << "lflf.ini" << "\n\n";
        QTest::addRow("empty file") << "empty.ini" << "";
    }

    void lineFeeds()
    {
        QFETCH(QString, file);
        ServerThread server(options());
        QVERIFY(server.started());
        QTEST(get(server, u"/zvonok/" + file), "text");
    }

    void oversizeBodyIsAFailure_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addRow("plain") << QByteArray();
        QTest::addRow("small when packed") << QByteArray("gzip");
    }

    void oversizeBodyIsAFailure()
    {
        QFETCH(QByteArray, encoding);
        SchoolServerOptions o = options();
        o.encoding = encoding;
        ServerThread server(o);
        QVERIFY(server.started());
        QCOMPARE(get(server, QStringLiteral("/zvonok/big.ini")), downloadError());
        QCOMPARE(get(server, QStringLiteral("/zvonok/fits.ini")), QString(kMaxDownloadBytes - 1, u'b'));
    }

    void failuresGiveTheErrorMarker_data()
    {
        QTest::addColumn<bool>("stall");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<QStringList>("dropPaths");
        QTest::addColumn<HttpAnswer::Failure>("failure");
        QTest::addRow("server never answers") << true << 0 << QStringList() << HttpAnswer::Failure::TooSlow;
        QTest::addRow("answer after the stall limit")
            << false << 2500 << QStringList() << HttpAnswer::Failure::TooSlow;
        QTest::addRow("hangs up without an answer") << false << 0 << QStringList{QStringLiteral("/zvonok/utf8.ini")}
                                                    << HttpAnswer::Failure::NoConnection;
    }

    void failuresGiveTheErrorMarker()
    {
        QFETCH(bool, stall);
        QFETCH(int, delayMs);
        QFETCH(QStringList, dropPaths);
        QFETCH(HttpAnswer::Failure, failure);
        SchoolServerOptions o = options();
        o.stall = stall;
        o.delayMs = delayMs;
        o.dropPaths = dropPaths;
        ServerThread server(o);
        QVERIFY(server.started());
        const DownloadLimits quick{.stallSeconds = 1};
        const QString url = server.url(QStringLiteral("/zvonok/utf8.ini"));
        QCOMPARE(httpRequest(url, kLogin, kPassword, quick).failure, failure);
        QCOMPARE(httpGet(url, kLogin, kPassword, quick), downloadError());
        QCOMPARE(server.requestLines().size(), 2);
    }

    // A school's server may be busy: an answer that takes seconds is still taken.
    void slowButSteadyServerIsFine_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addRow("300 ms") << 300;
        QTest::addRow("3 s") << 3000;
    }

    void slowButSteadyServerIsFine()
    {
        SchoolServerOptions o = options();
        o.delayMs = FETCH(int, delayMs);
        ServerThread server(o);
        QVERIFY(server.started());
        QCOMPARE(get(server, QStringLiteral("/zvonok/utf8.ini")), kRussian);
    }

    // A request can be called off from another thread, as when the program stops using the server.
    void cancelledRequestEndsAtOnce()
    {
        SchoolServerOptions o = options();
        o.stall = true;
        ServerThread server(o);
        QVERIFY(server.started());
        const std::atomic<bool> cancel{true};
        QElapsedTimer took;
        took.start();
        const HttpAnswer answer =
            httpRequest(server.url(QStringLiteral("/zvonok/utf8.ini")), kLogin, kPassword, {}, &cancel);
        QCOMPARE(answer.failure, HttpAnswer::Failure::NoConnection);
        QVERIFY2(took.elapsed() < 3000, qPrintable(QString::number(took.elapsed())));
    }

    void refusedPortGivesTheErrorMarker()
    {
        const QString url = u"http://127.0.0.1:" + QString::number(closedPort()) + u"/zvonok/spisok.ini";
        QCOMPARE(httpGet(url, kLogin, kPassword), downloadError());
    }

    void urlsWithoutAUsablePortGiveTheErrorMarker_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addRow("empty port") << "http://127.0.0.1:/zvonok/spisok.ini";
        QTest::addRow("no port") << "http://127.0.0.1/zvonok/spisok.ini";
        QTest::addRow("port 0") << "http://127.0.0.1:0/zvonok/spisok.ini";
        QTest::addRow("port too large") << "http://127.0.0.1:70000/zvonok/spisok.ini";
        QTest::addRow("not HTTP") << "file:///etc/passwd";
        QTest::addRow("no host") << "http://:8080/zvonok/spisok.ini";
        QTest::addRow("empty") << "";
    }

    void urlsWithoutAUsablePortGiveTheErrorMarker()
    {
        QFETCH(QString, url);
        QCOMPARE(httpGet(url, kLogin, kPassword), downloadError());
    }

    // The program as a user starts it: ports and credentials from its command line.
    void schoolServerProgram()
    {
        QProcess tool;
        tool.start(QStringLiteral(SCHOOL_SERVER_EXECUTABLE),
                   {QStringLiteral("--folder"), folder.path(), QStringLiteral("--tcp-port"),
                    QStringLiteral("0"), QStringLiteral("--http-port"), QStringLiteral("0"),
                    QStringLiteral("--login"), kLogin, QStringLiteral("--password"), kPassword,
                    QStringLiteral("--charset"), QStringLiteral("windows-1251")});
        QVERIFY(tool.waitForStarted());
        QByteArray ports;
        while (ports.count('\n') < 2 && tool.waitForReadyRead(5000))
            ports += tool.readAll();
        const QList<QByteArray> lines = ports.split('\n');
        QVERIFY2(lines.size() >= 2 && lines[0].startsWith("tcp ") && lines[1].startsWith("http "),
                 ports.constData());
        const quint16 tcpPort = lines[0].mid(4).toUShort();
        const QByteArray httpPort = lines[1].mid(5);

        QCOMPARE(greetingAnswer(tcpPort, "s3cret$"), "conec$" + httpPort + "$-$-$-$-$-$-$zavuch$s3cret$");

        const QString url = u"http://127.0.0.1:" + QString::fromLatin1(httpPort) + u"/zvonok/cp1251.ini";
        QCOMPARE(httpGet(url, kLogin, kPassword), kRussian);
        tool.kill();
        tool.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(TestHttpDownload)
#include "test_http_download.moc"
