#include "ui/program_folder.h"
#include "server/server_link.h"
#include "bells/bell_engine.h"
#include "messages/message_window.h"
#include "app/startup.h"
#include "app/window_wiring.h"
#include "status_strip/status_strip.h"
#include "calendar/calendar_window.h"
#include "server/server_answer.h"
#include "server/server_urls.h"
#include "settings/settings_window.h"
#include "timetable/timetable_window.h"
#include "ui/second_timer.h"
#include "ui/tcp_channel.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringEncoder>
#include <QSystemTrayIcon>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <memory>

#include "server_thread.h"
#include "support/messages.h"
#include "support/tray.h"
#include "support/http_access.h"
#include "support/fake_clock.h"
#include "support/fetch.h"
#include "support/program_folder.h"

namespace {
constexpr int kWaitMs = 15000;
const QString kWaiting = QStringLiteral("Ожидание подключения ...\r\nПроверьте настройки");
const QString kNoServerData = QStringLiteral("Не указаны данные сервера\r\nПроверьте настройки");
const QString kNoList = QStringLiteral("Список звонков отсутствует на сервере");
const QString kUnreachable = QStringLiteral(" (нет связи с сервером)");
const QString kListHead = QStringLiteral("Всё.\r\n\r\n---\r\nЖдём.\r\n\r\n---\r\n");
const QString kUsual = QStringLiteral("Обычный день");
enum Fault { Down, Stalls, Failing, Garbage, DropsOne, DropsCalendar, Silent };
const QString kShort = QStringLiteral("Короткий день");
const QByteArray kUsualPath =
    "/zvonok/%D0%9E%D0%B1%D1%8B%D1%87%D0%BD%D1%8B%D0%B9%20%D0%B4%D0%B5%D0%BD%D1%8C.ini";
const QByteArray kShortPath =
    "/zvonok/%D0%9A%D0%BE%D1%80%D0%BE%D1%82%D0%BA%D0%B8%D0%B9%20%D0%B4%D0%B5%D0%BD%D1%8C.ini";
const QByteArray kCalendarPath = "/zvonok/kalendar.ini";

// A stored calendar with a day that is not today.
const QString kStoredCalendar = QStringLiteral("01.01.2027;без звонков;Новый год\r\n");

QByteArray windows1251(const QString& text)
{
    return QStringEncoder("windows-1251").encode(text);
}
QString usualScheme()
{
    return QString::fromLatin1(schemeFile({sameEveryDay(QStringLiteral("8:30:9:15:45:10:"))}));
}
QString shortScheme()
{
    return QString::fromLatin1(schemeFile({sameEveryDay(QStringLiteral("8:00:8:30:30:5:"))}));
}
QByteArray get(const QByteArray& path)
{
    return "GET " + path + " HTTP/1.1";
}

QString firstLine(const QString& text)
{
    return text.section(QStringLiteral("\r\n"), 0, 0);
}

QStringList listed()
{
    QStringList names;
    for (int i = 0; i < settingsWindow()->schemeList->count(); ++i)
        names << settingsWindow()->schemeList->item(i)->text();
    return names;
}

bool arrowsHidden()
{
    return statusStrip->whiteLeftArrow->isHidden() && statusStrip->whiteRightArrow->isHidden() && statusStrip->blackLeftArrow->isHidden() &&
           statusStrip->blackRightArrow->isHidden();
}

bool channelOpen()
{
    return serverLink->channel->isConnected();
}

void useServer(const QString& address, const QString& port)
{
    serverLink->setServer(address, port);
    bellEngine->setLocalSource(false);
    settingsWindow()->switchSource();
}

void useServer(quint16 port)
{
    useServer(QStringLiteral("127.0.0.1"), QString::number(port));
}
} // namespace

class TestServerChannel : public QObject {
    Q_OBJECT
    QTemporaryDir runtime;
    ProgramFolder folder;
    FakeClock clock{QDateTime(QDate(2026, 12, 14), QTime(8, 40))}; // a Monday, in lesson 1
    QTemporaryDir school;
    std::unique_ptr<ServerThread> server;

    void publish(const QString& name, const QByteArray& bytes)
    {
        QFile file(school.filePath(u"zvonok/" + name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void publishList(const QStringList& names)
    {
        publish(QStringLiteral("spisok.ini"), windows1251(listText(names)));
    }
    static QString listText(const QStringList& names) { return kListHead + names.join(u"\r\n") + u"\r\n"; }

    SchoolServerOptions options() const
    {
        SchoolServerOptions o;
        o.folder = school.path();
        o.login = QStringLiteral("zavuch");
        o.password = QStringLiteral("s3cret");
        o.charset = "windows-1251";
        return o;
    }
    bool startServer(const SchoolServerOptions& o)
    {
        server = std::make_unique<ServerThread>(o);
        return server->started();
    }
    QStringList storedFiles() const
    {
        QStringList names = QDir(folder.path(u"server")).entryList(QDir::Files | QDir::Hidden);
        names.sort();
        return names;
    }
    // A copy stored by an earlier session, in an order of its own: the scheme in force with the
    // usual times, the other a marker.
    void storeCopy()
    {
        folder.write(QStringLiteral("server/spisok.ini"), windows1251(listText({kShort, kUsual})));
        folder.write(u"server/" + kShort + u".ini", windows1251(usualScheme()));
        folder.write(u"server/" + kUsual + u".ini", QByteArray("stored copy\r\n"));
        folder.write(QStringLiteral("server/kalendar.ini"), windows1251(kStoredCalendar));
    }
    // Loads the published list through a well-behaved server.
    void loadFromServer()
    {
        QVERIFY(startServer(options()));
        useServer(server->tcpPort());
        QTRY_COMPARE_WITH_TIMEOUT(listed(), (QStringList{kUsual, kShort}), kWaitMs);
        QTRY_VERIFY(!serverLink->inConversation());
    }

private slots:
    void initTestCase()
    {
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        QVERIFY(QDir(school.path()).mkpath(QStringLiteral("zvonok")));
        createWindows();
        QCOMPARE(programFolder(), folder.path());
    }

    void init()
    {
        dismissMessages();
        server.reset();
        bellEngine->setLocalSource(true);
        settingsWindow()->switchSource();
        serverLink->serverRefresh = {};
        serverLink->downloadLimits = {};
        serverLink->answerTimeoutMs = 5000;
        serverLink->useHttpAccess({});
        for (const QString& name : storedFiles())
            QFile::remove(folder.path(QString(u"server/" + name)));
        publishList({kUsual, kShort});
        publish(kUsual + u".ini", windows1251(usualScheme()));
        publish(kShort + u".ini", windows1251(shortScheme()));
    }

    void unreachableServerWithoutList()
    {
        useServer(closedPort());
        QCOMPARE(statusStrip->statusText->text(), kWaiting);
        QVERIFY(settingsWindow()->schemeList->count() == 0);
        QVERIFY(arrowsHidden());
        QVERIFY(!bellEngine->statusTimer->isActive());
        QCOMPARE(timetableWindow()->statusPlaque->tag, 0);
        QVERIFY(serverLink->refreshTimer->isActive());
        QCOMPARE(serverLink->refreshTimer->interval(), 10000);
        QVERIFY(!serverLink->pollTimer->isActive());
        QVERIFY(!bellEngine->localSource());
    }

    void missingOrBadServerDataRefusedBeforeConnecting_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("portText"); // "P" stands for the listening port
        QTest::addRow("no address") << "" << "P";
        QTest::addRow("host name") << "localhost" << "P";
        QTest::addRow("no port") << "127.0.0.1" << "";
        QTest::addRow("port 0") << "127.0.0.1" << "0";
        QTest::addRow("wraps round to the port") << "127.0.0.1" << "65536+P";
        QTest::addRow("sign") << "127.0.0.1" << "+P";
        QTest::addRow("space") << "127.0.0.1" << " P";
        QTest::addRow("letters") << "127.0.0.1" << "Px";
    }

    void missingOrBadServerDataRefusedBeforeConnecting()
    {
        QFETCH(QString, address);
        QFETCH(QString, portText);
        QVERIFY(startServer(options()));
        const quint16 port = server->tcpPort();
        QString text = portText;
        text.replace(QStringLiteral("65536+P"), QString::number(65536 + port));
        text.replace(u'P', QString::number(port));
        useServer(address, text);
        QCOMPARE(statusStrip->statusText->text(), kNoServerData);
        QCOMPARE(timetableWindow()->statusPlaque->tag, 0);
        QVERIFY(!serverLink->pollTimer->isActive());
        QVERIFY(!serverLink->refreshTimer->isActive());
        QVERIFY(!channelOpen());
        QTest::qWait(300); // time for a connection, had one been made, to reach the server
        QCOMPARE(server->tcpConnections(), 0);
    }

    void connectsDownloadsAndLoadsTheList()
    {
        QVERIFY(startServer(options()));
        useServer(server->tcpPort());
        QVERIFY(channelOpen());
        QVERIFY(serverLink->pollTimer->isActive());
        QCOMPARE(serverLink->pollTimer->interval(), 200);
        QVERIFY(serverLink->refreshTimer->isActive());
        QCOMPARE(serverLink->refreshTimer->interval(), 1500000);

        QTRY_COMPARE_WITH_TIMEOUT(listed(), (QStringList{kUsual, kShort}), kWaitMs);
        QVERIFY(!channelOpen());
        QVERIFY(!serverLink->pollTimer->isActive());
        QVERIFY(serverLink->refreshTimer->isActive());
        QCOMPARE(serverLink->refreshTimer->interval(), 1500000);

        QCOMPARE(server->greetingLines(), QList<QByteArray>{"conecZvon"});
        QCOMPARE(server->requestLines(), (QList<QByteArray>{get("/zvonok/spisok.ini"), get(kUsualPath),
                                                            get(kShortPath), get(kCalendarPath)}));
        for (const QByteArray& head : server->requests())
            QVERIFY(head.contains("\r\nAuthorization: Basic emF2dWNoOnMzY3JldA==\r\n"));
        QCOMPARE(serverLink->httpAccess().httpPort, QString::number(server->httpPort()));
        QCOMPARE(serverLink->httpAccess().login, QStringLiteral("zavuch"));
        QCOMPARE(serverLink->httpAccess().password, QStringLiteral("s3cret"));

        // No calendar on the server: no exceptions, stored as an empty file.
        QCOMPARE(storedFiles(), (QStringList{QStringLiteral("kalendar.ini"), QStringLiteral("spisok.ini"),
                                             kShort + u".ini", kUsual + u".ini"}));
        QCOMPARE(folder.read(QStringLiteral("server/kalendar.ini")), QByteArray("\r\n"));
        QCOMPARE(folder.read(QStringLiteral("server/spisok.ini")),
                 windows1251(listText({kUsual, kShort}) + u"\r\n"));
        QCOMPARE(folder.read(u"server/" + kUsual + u".ini"), windows1251(usualScheme() + u"\r\n"));
        QCOMPARE(folder.read(u"server/" + kShort + u".ini"), windows1251(shortScheme() + u"\r\n"));

        QCOMPARE(bellEngine->schemeInForceNumber(), 1);
        QCOMPARE(settingsWindow()->schemeList->currentRow(), 0);
        QVERIFY(bellEngine->statusTimer->isActive());
        QCOMPARE(bellEngine->runningScheme()[0][0], QStringLiteral("8:30"));
        bellEngine->statusTick();
        QCOMPARE(firstLine(statusStrip->statusText->text()), kUsual);
    }

    void refreshKeepsTheRunningScheme()
    {
        loadFromServer();
        statusStrip->showNextScheme();
        bellEngine->statusTick();
        QCOMPARE(firstLine(statusStrip->statusText->text()), kShort);

        serverLink->refreshTick();
        QCOMPARE(bellEngine->schemeToSelect(), kShort);
        QTRY_COMPARE_WITH_TIMEOUT(server->greetingLines().size(), 2, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!serverLink->inConversation(), kWaitMs);
        QCOMPARE(server->requestLines().size(), 8);
        QCOMPARE(listed(), (QStringList{kUsual, kShort}));
        QCOMPARE(bellEngine->schemeInForceNumber(), 2);
        QCOMPARE(settingsWindow()->schemeList->currentRow(), 1);
        QCOMPARE(bellEngine->runningScheme()[0][0], QStringLiteral("8:00"));
        bellEngine->statusTick();
        QCOMPARE(firstLine(statusStrip->statusText->text()), kShort);
    }

    void refreshSkippedWhileABellIsNear()
    {
        loadFromServer();
        // A minute before the end of lesson 1.
        clock.set(QDateTime(QDate(2026, 12, 14), QTime(9, 14)));
        bellEngine->statusTick();
        QVERIFY(bellEngine->bellSoon());
        serverLink->refreshTick();
        clock.set(QDateTime(QDate(2026, 12, 14), QTime(8, 40)));
        bellEngine->statusTick();
        QCOMPARE(bellEngine->schemeToSelect(), QString());
        QVERIFY(!channelOpen());
        QVERIFY(!serverLink->pollTimer->isActive());
        // The refresh is tried again soon rather than a whole period later.
        QVERIFY(serverLink->refreshTimer->isActive());
        QCOMPARE(serverLink->refreshTimer->interval(), 10000);
        QTest::qWait(300);
        QCOMPARE(server->tcpConnections(), 1);
    }

    void serverDownAtStartIsRetried()
    {
        serverLink->serverRefresh.retryMs = 300;
        SchoolServerOptions o = options();
        o.tcpPort = closedPort();
        useServer(o.tcpPort);
        QCOMPARE(statusStrip->statusText->text(), kWaiting);
        QCOMPARE(serverLink->refreshTimer->interval(), 300);
        QVERIFY(startServer(o));
        QTRY_COMPARE_WITH_TIMEOUT(listed(), (QStringList{kUsual, kShort}), kWaitMs);
        QCOMPARE(serverLink->refreshTimer->interval(), 1500000);
        QCOMPARE(server->tcpConnections(), 1);
    }

    void serverGoneKeepsTheListAndComesBack()
    {
        serverLink->serverRefresh.retryMs = 300;
        loadFromServer();
        SchoolServerOptions o = options();
        o.tcpPort = server->tcpPort();
        o.httpPort = server->httpPort();
        server.reset();

        serverLink->refreshTick();
        QVERIFY(serverLink->refreshTimer->isActive());
        QCOMPARE(serverLink->refreshTimer->interval(), 300);
        QCOMPARE(listed(), (QStringList{kUsual, kShort}));
        QVERIFY(bellEngine->statusTimer->isActive());
        QVERIFY(!arrowsHidden());
        bellEngine->statusTick();
        QCOMPARE(firstLine(statusStrip->statusText->text()), kUsual + kUnreachable);

        publishList({kShort, kUsual});
        QVERIFY(startServer(o));
        QTRY_COMPARE_WITH_TIMEOUT(listed(), (QStringList{kShort, kUsual}), kWaitMs);
        QTRY_VERIFY(!serverLink->inConversation());
        QCOMPARE(serverLink->refreshTimer->interval(), 1500000);
        QCOMPARE(bellEngine->schemeInForceNumber(), 2); // the running scheme stays in force at its new place
        bellEngine->statusTick();
        QCOMPARE(firstLine(statusStrip->statusText->text()), kUsual);
    }

    // Read as octal, 0127 would be 87.
    void addressWithLeadingZerosReachesTheServer()
    {
        QVERIFY(startServer(options()));
        useServer(QStringLiteral("0127.0.0.001"), QString::number(server->tcpPort()));
        QTRY_COMPARE_WITH_TIMEOUT(listed(), (QStringList{kUsual, kShort}), kWaitMs);
        QCOMPARE(server->requestLines().size(), 4);
    }

    void answerFollowedByHangUpIsTaken()
    {
        SchoolServerOptions o = options();
        o.greeting = SchoolServerOptions::Greeting::AnswerAndClose;
        QVERIFY(startServer(o));
        useServer(server->tcpPort());
        QTRY_COMPARE_WITH_TIMEOUT(listed(), (QStringList{kUsual, kShort}), kWaitMs);
    }

    void splitAnswerIsTakenFromItsFirstPart()
    {
        SchoolServerOptions o = options();
        o.greeting = SchoolServerOptions::Greeting::Split;
        QVERIFY(startServer(o));
        useServer(server->tcpPort());
        // The first half holds the port but not the credentials, so the server refuses the list,
        // and the strip says so.
        QTRY_COMPARE_WITH_TIMEOUT(server->requestLines().size(), 1, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!serverLink->inConversation(), kWaitMs);
        QVERIFY(server->requests().value(0).contains("\r\nAuthorization: Basic Og==\r\n"));
        QCOMPARE(storedFiles(), QStringList());
        QCOMPARE(listed(), QStringList());
        QCOMPARE(statusStrip->statusText->text(), QStringLiteral("Сервер не принял имя и пароль\r\nПроверьте настройки сервера"));
    }

    void foreignAnswerIsDroppedAndLocalSwitchCloses()
    {
        SchoolServerOptions o = options();
        o.greeting = SchoolServerOptions::Greeting::Foreign;
        QVERIFY(startServer(o));
        useServer(server->tcpPort());
        QTRY_COMPARE_WITH_TIMEOUT(server->greetingLines().size(), 1, kWaitMs);
        QTest::qWait(1000); // several polls
        QVERIFY(channelOpen());
        QVERIFY(serverLink->pollTimer->isActive());
        QCOMPARE(server->requestLines(), QList<QByteArray>());
        QCOMPARE(serverLink->httpAccess().httpPort, QString());
        QCOMPARE(listed(), QStringList());

        bellEngine->setLocalSource(true);
        settingsWindow()->switchSource();
        QVERIFY(!channelOpen());
        QVERIFY(!serverLink->pollTimer->isActive());
        QVERIFY(!serverLink->refreshTimer->isActive());
        QVERIFY(bellEngine->localSource());
    }

    void listNotOnTheServer()
    {
        QVERIFY(QFile::remove(school.filePath(QStringLiteral("zvonok/spisok.ini")))); // answered with 404
        QVERIFY(startServer(options()));
        useServer(server->tcpPort());
        QTRY_COMPARE_WITH_TIMEOUT(statusStrip->statusText->text(), kNoList, kWaitMs);
        QVERIFY(arrowsHidden());
        QVERIFY(!bellEngine->statusTimer->isActive());
        QCOMPARE(timetableWindow()->statusPlaque->tag, 0);
        QVERIFY(!channelOpen());
        QVERIFY(!serverLink->pollTimer->isActive());
        QCOMPARE(serverLink->refreshTimer->interval(), 1500000);
        QCOMPARE(storedFiles(), QStringList());
    }

    // The greeting names an HTTP port nobody listens on: that is no answer about the list.
    void listUnreachableIsNoMissingList()
    {
        SchoolServerOptions o = options();
        o.advertisedHttpPort = QString::number(closedPort());
        QVERIFY(startServer(o));
        useServer(server->tcpPort());
        QTRY_COMPARE_WITH_TIMEOUT(statusStrip->statusText->text(), kWaiting, kWaitMs);
        QVERIFY(!serverLink->pollTimer->isActive());
        QCOMPARE(serverLink->refreshTimer->interval(), 10000);
        QCOMPARE(storedFiles(), QStringList());
    }

    // A port field that is no port number would put another host or port into the download
    // address: the answer is refused and no request goes anywhere. "H" stands for the server's
    // real HTTP port, which the garbage tries to reach.
    void portFieldThatIsNoPortIsRefused_data()
    {
        QTest::addColumn<QString>("advertised");
        QTest::addRow("user and host") << "0@127.0.0.1:H";
        QTest::addRow("port and path") << "H/zvonok/x";
        QTest::addRow("port 0") << "0";
        QTest::addRow("beyond 65535") << "65536";
    }
    void portFieldThatIsNoPortIsRefused()
    {
        QString advertised = FETCH(QString, advertised);
        SchoolServerOptions o = options();
        serverLink->answerTimeoutMs = 600;
        o.httpPort = closedPort();
        o.advertisedHttpPort = advertised.replace(u'H', QString::number(o.httpPort));
        QVERIFY(startServer(o));
        useServer(server->tcpPort());
        QTRY_COMPARE_WITH_TIMEOUT(statusStrip->statusText->text(), kWaiting, kWaitMs);
        QVERIFY(!serverLink->pollTimer->isActive());
        QCOMPARE(server->requestLines(), QList<QByteArray>());
        QCOMPARE(serverLink->httpAccess().httpPort, QString());
        QCOMPARE(storedFiles(), QStringList());
    }

    // Whatever the server does, a stored list and its schemes ring from the first second and stay
    // until a complete good answer replaces them.
    void storedCopyRingsWhateverTheServerDoes_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addRow("down") << int(Down);
        QTest::addRow("takes the requests and never answers") << int(Stalls);
        QTest::addRow("answers 500") << int(Failing);
        QTest::addRow("lists schemes it does not have") << int(Garbage);
        QTest::addRow("hangs up on one scheme") << int(DropsOne);
        QTest::addRow("hangs up on the calendar") << int(DropsCalendar);
        QTest::addRow("greets and never answers") << int(Silent);
    }
    void storedCopyRingsWhateverTheServerDoes()
    {
        storeCopy();
        SchoolServerOptions o = options();
        const Fault fault = Fault(FETCH(int, fault));
        serverLink->answerTimeoutMs = 1000;
        serverLink->downloadLimits.stallSeconds = 1;
        if (fault == Stalls)
            o.stall = true;
        if (fault == Failing)
            o.status = 500;
        if (fault == Garbage)
            publish(QStringLiteral("spisok.ini"), "\x01\x02garbage\r\n\r\n---\r\n\xff\xfe\r\n\r\n---\r\nнет такой\r\n");
        if (fault == DropsOne)
            o.dropPaths = QStringList{u"/zvonok/" + kShort + u".ini"};
        if (fault == DropsCalendar)
            o.dropPaths = QStringList{QString::fromLatin1(kCalendarPath)};
        if (fault == Silent)
            o.greeting = SchoolServerOptions::Greeting::Silent;
        if (fault == Down)
            o.tcpPort = closedPort();
        else
            QVERIFY(startServer(o));
        useServer(o.tcpPort ? o.tcpPort : server->tcpPort());
        // At once, before any answer: the stored list is in force.
        QCOMPARE(listed(), (QStringList{kShort, kUsual}));
        QVERIFY(bellEngine->statusTimer->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(!serverLink->inConversation(), kWaitMs);
        bellEngine->statusTick();
        QCOMPARE(statusStrip->statusText->text().section(QStringLiteral("\r\n"), 1), QStringLiteral("Идет 1 урок до 9:15. До конца 36 мин."));
        QVERIFY(firstLine(statusStrip->statusText->text()).startsWith(kShort + u" ("));
        QVERIFY(tray() == nullptr || tray()->icon()->toolTip().contains(u"сервер"));
        QCOMPARE(folder.read(QStringLiteral("server/spisok.ini")), windows1251(listText({kShort, kUsual})));
        QCOMPARE(folder.read(u"server/" + kShort + u".ini"), windows1251(usualScheme()));
        QCOMPARE(folder.read(u"server/" + kUsual + u".ini"), QByteArray("stored copy\r\n"));
        QCOMPARE(folder.read(QStringLiteral("server/kalendar.ini")), windows1251(kStoredCalendar));
    }

    // A school's server may be busy: answers that take seconds are still taken.
    void slowServerIsSynced()
    {
        SchoolServerOptions o = options();
        o.delayMs = 3000;
        QVERIFY(startServer(o));
        useServer(server->tcpPort());
        QTRY_COMPARE_WITH_TIMEOUT(listed(), (QStringList{kUsual, kShort}), 30000);
        QCOMPARE(folder.read(u"server/" + kShort + u".ini"), windows1251(shortScheme() + u"\r\n"));
        bellEngine->statusTick();
        QCOMPARE(firstLine(statusStrip->statusText->text()), kUsual);
    }

    // Meanwhile the windows go on and say what is being done.
    void downloadRunsBesideTheWindows()
    {
        storeCopy();
        SchoolServerOptions o = options();
        o.delayMs = 1500;
        QVERIFY(startServer(o));
        useServer(server->tcpPort());
        QTRY_COMPARE_WITH_TIMEOUT(server->requestLines().size(), 1, kWaitMs);
        QVERIFY(serverLink->inConversation());
        const auto shown = [] {
            bellEngine->statusTick();
            return firstLine(statusStrip->statusText->text());
        };
        QCOMPARE(shown(), kShort + u" (загрузка с сервера ...)");
        QTRY_COMPARE_WITH_TIMEOUT(shown(), kShort + u" (загрузка с сервера: 2 из 4)", kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!serverLink->inConversation(), kWaitMs);
        QCOMPARE(listed(), (QStringList{kUsual, kShort}));
    }

    // The timetable, menu and rooms requests: the windows and the bells go on while one waits.
    void requestWaitsBesideTheWindows()
    {
        loadFromServer();
        server.reset();
        SchoolServerOptions o = options();
        o.delayMs = 1500;
        QVERIFY(startServer(o));
        useHttpPort(QString::number(server->httpPort()));
        bool ticked = false;
        QTimer::singleShot(100, this, [&] { ticked = true; });
        const QString url = serverLink->fileUrl(u"/zvonok/" + kShort + u".ini");
        QCOMPARE(serverLink->fetchText(url), shortScheme());
        QVERIFY(ticked);
    }

    // A server that answers with an error says so, and is asked again soon, then less and less often.
    void serverErrorIsSaidAndRetried()
    {
        serverLink->serverRefresh.retryMs = 300;
        SchoolServerOptions o = options();
        o.status = 500;
        QVERIFY(startServer(o));
        useServer(server->tcpPort());
        QTRY_COMPARE_WITH_TIMEOUT(statusStrip->statusText->text(),
                                  QStringLiteral("Сервер ответил ошибкой 500\r\nНовая попытка будет сделана позже"),
                                  kWaitMs);
        QCOMPARE(serverLink->refreshTimer->interval(), 300);
        QTRY_COMPARE_WITH_TIMEOUT(server->greetingLines().size(), 2, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!serverLink->inConversation(), kWaitMs);
        QCOMPARE(serverLink->refreshTimer->interval(), 600);
        QCOMPARE(storedFiles(), QStringList());
    }

    // A server that stops sending is left after a while, with the reason.
    void stalledServerIsSaidAndRetried()
    {
        serverLink->downloadLimits.stallSeconds = 1;
        SchoolServerOptions o = options();
        o.stall = true;
        QVERIFY(startServer(o));
        useServer(server->tcpPort());
        QTRY_COMPARE_WITH_TIMEOUT(
            statusStrip->statusText->text(),
            QStringLiteral("Сервер отвечает слишком медленно\r\nНовая попытка будет сделана позже"), kWaitMs);
        QCOMPARE(serverLink->refreshTimer->interval(), 10000);
    }

    // The server's calendar is stored beside its list, the bells follow it, and the window shows
    // it without a way to change it; once the server has no calendar, there are no exceptions.
    void theServersCalendarIsFollowedAndReadOnly()
    {
        const QString calendar = QStringLiteral("14.12.2026;без звонков;Карантин\r\n");
        publish(QStringLiteral("kalendar.ini"), windows1251(calendar));
        loadFromServer();
        QCOMPARE(folder.read(QStringLiteral("server/kalendar.ini")), windows1251(calendar + u"\r\n"));
        bellEngine->statusTick();
        QCOMPARE(statusStrip->statusText->text(), QStringLiteral("Каникулы\r\nКарантин"));
        showCalendarWindow();
        CalendarWindow* window = calendarWindowIfMade();
        QCOMPARE(window->list->count(), 1);
        QVERIFY(!window->addButton->isEnabled());
        QVERIFY(!window->removeButton->isEnabled());
        QVERIFY(!window->serverLabel->isHidden());
        window->close();

        QVERIFY(QFile::remove(school.filePath(QStringLiteral("zvonok/kalendar.ini"))));
        serverLink->refreshTick();
        QTRY_COMPARE_WITH_TIMEOUT(folder.read(QStringLiteral("server/kalendar.ini")), QByteArray("\r\n"), kWaitMs);
        bellEngine->statusTick();
        QCOMPARE(firstLine(statusStrip->statusText->text()), kUsual);
    }

    // A server restarted on another HTTP port: the next failed download reopens the conversation
    // and learns the new port.
    void failedDownloadReopensTheConversation()
    {
        serverLink->serverRefresh.retryMs = 300;
        loadFromServer();
        SchoolServerOptions o = options();
        o.tcpPort = server->tcpPort();
        const QString oldPort = serverLink->httpAccess().httpPort;
        server.reset();
        QVERIFY(startServer(o));
        QVERIFY(QString::number(server->httpPort()) != oldPort);
        QCOMPARE(serverLink->fetchText(serverLink->fileUrl(menuPath(QStringLiteral("x")))),
                 QStringLiteral("*error*"));
        QTRY_COMPARE_WITH_TIMEOUT(serverLink->httpAccess().httpPort, QString::number(server->httpPort()), kWaitMs);
        QCOMPARE(server->greetingLines().size(), 1);
    }

    void namesReachingOutsideAreDropped()
    {
        publishList({QStringLiteral("..\\evil"), QStringLiteral("../evil"), QStringLiteral("C:evil"),
                     QStringLiteral(".."), QStringLiteral("spisok"), QStringLiteral("evil") + QChar(0) + u"x",
                     QString(300, u'e') + u"vil", kUsual});
        QVERIFY(startServer(options()));
        useServer(server->tcpPort());
        QTRY_VERIFY_WITH_TIMEOUT(listed().contains(kUsual), kWaitMs);
        QTRY_VERIFY(!serverLink->inConversation());
        for (const QString& name : listed())
            QVERIFY2(!name.contains(u"evil") && name != u"..", qPrintable(name));
        QCOMPARE(server->requestLines(),
                 (QList<QByteArray>{get("/zvonok/spisok.ini"), get(kUsualPath), get(kCalendarPath)}));
        QCOMPARE(storedFiles(), (QStringList{QStringLiteral("kalendar.ini"), QStringLiteral("spisok.ini"), kUsual + u".ini"}));
        QVERIFY(!QFile::exists(folder.path(u"evil.ini")));
        QVERIFY(!QFile::exists(folder.path(u"../evil.ini")));
        // The list is not overwritten by a scheme of its own name.
        QCOMPARE(folder.read(QStringLiteral("server/spisok.ini")).left(10), windows1251(kListHead).left(10));
    }

    // Links planted in the server folder in place of the stored copy: the download replaces the
    // links with the files it stores, and what they pointed at stays as it was.
    void plantedLinksLeaveTheirTargetsUntouched()
    {
        QTemporaryDir outside;
        const QByteArray marker = "outside the program folder\r\n";
        const QStringList names{QStringLiteral("spisok.ini"), kUsual + u".ini"};
        for (const QString& name : names) {
            QFile target(outside.filePath(name));
            QVERIFY(target.open(QIODevice::WriteOnly));
            target.write(marker);
            target.close();
            QVERIFY(QFile::link(target.fileName(), folder.path(QString(u"server/" + name))));
        }
        loadFromServer();
        for (const QString& name : names) {
            QFile target(outside.filePath(name));
            QVERIFY(target.open(QIODevice::ReadOnly));
            QCOMPARE(target.readAll(), marker);
            QVERIFY(!QFileInfo(folder.path(QString(u"server/" + name))).isSymLink());
        }
        QCOMPARE(folder.read(u"server/" + kUsual + u".ini"), windows1251(usualScheme() + u"\r\n"));
        QCOMPARE(folder.read(QStringLiteral("server/spisok.ini")), windows1251(listText({kUsual, kShort}) + u"\r\n"));
    }

    // A scheme that cannot be stored (its place is taken by a folder) is said, and the other
    // scheme and the list are stored all the same.
    void oneFailedWriteNeverStopsTheOthers()
    {
        const QString taken = folder.path(QString(u"server/" + kUsual + u".ini"));
        QVERIFY(QDir().mkpath(taken));
        QVERIFY(startServer(options()));
        useServer(server->tcpPort());
        QTRY_COMPARE_WITH_TIMEOUT(listed(), (QStringList{kUsual, kShort}), kWaitMs);
        QVERIFY(messageWindow->messageText->text().startsWith(u"Не удалось записать файл " + kUsual + u".ini"));
        QCOMPARE(folder.read(u"server/" + kShort + u".ini"), windows1251(shortScheme() + u"\r\n"));
        QCOMPARE(folder.read(QStringLiteral("server/spisok.ini")), windows1251(listText({kUsual, kShort}) + u"\r\n"));
        QVERIFY(QDir(taken).removeRecursively());
    }

    // Without a stored copy, a half answer is taken: the schemes that came ring, the missing one is
    // named beside the scheme's name, and the server is asked again on the back-off.
    void halfAnswerRingsFromWhatCame()
    {
        QVERIFY(QFile::remove(school.filePath(u"zvonok/" + kShort + u".ini"))); // answered with 404
        QVERIFY(startServer(options()));
        useServer(server->tcpPort());
        QTRY_VERIFY_WITH_TIMEOUT(!serverLink->inConversation(), kWaitMs);
        QCOMPARE(storedFiles(), (QStringList{QStringLiteral("kalendar.ini"), QStringLiteral("spisok.ini"), kUsual + u".ini"}));
        QCOMPARE(listed(), (QStringList{kUsual, kShort}));
        // The strip names the missing scheme from its next second on.
        QTRY_VERIFY2_WITH_TIMEOUT(
            statusStrip->statusText->text().startsWith(kUsual + u" (нет на сервере: " + kShort + u")\r\n"),
            qPrintable(statusStrip->statusText->text()), kWaitMs);
        QCOMPARE(serverLink->refreshTimer->interval(), serverLink->serverRefresh.retryMs);
    }

    void unwritableFolderIsReported()
    {
        const QString serverFolder = folder.path(u"server");
        QVERIFY(QDir(serverFolder).removeRecursively());
        folder.write(QStringLiteral("server"), QByteArray("not a folder"));
        QVERIFY(startServer(options()));
        useServer(server->tcpPort());
        QTRY_VERIFY_WITH_TIMEOUT(!serverLink->inConversation(), kWaitMs);
        QVERIFY(messageWindow->messageText->text().startsWith(QStringLiteral("Не удалось записать файл ")));
        QCOMPARE(listed(), QStringList());
        QVERIFY(QFile::remove(serverFolder));
        QVERIFY(QDir().mkpath(serverFolder));
    }

    void floodedChannelStaysBounded()
    {
        QTcpServer flood;
        QVERIFY(flood.listen(QHostAddress::LocalHost, 0));
        const QByteArray chunk(64 * 1024, 'x');
        connect(&flood, &QTcpServer::newConnection, this, [&] {
            QTcpSocket* peer = flood.nextPendingConnection();
            peer->write(chunk);
            connect(peer, &QTcpSocket::bytesWritten, peer, [peer, &chunk] {
                if (peer->bytesToWrite() < chunk.size())
                    peer->write(chunk);
            });
        });
        useServer(flood.serverPort());
        QVERIFY(channelOpen());
        for (int i = 0; i < 10; ++i) {
            QTest::qWait(150);
            QVERIFY(serverLink->channel->bytesAvailable() <= kMaxAnswerBytes);
        }
        QVERIFY(serverLink->pollTimer->isActive());
        QCOMPARE(listed(), QStringList());
        bellEngine->setLocalSource(true);
        settingsWindow()->switchSource();
        QVERIFY(!channelOpen());
    }

    void cleanupTestCase()
    {
        bellEngine->setLocalSource(true);
        settingsWindow()->switchSource();
        server.reset();
    }
};

QTEST_MAIN(TestServerChannel)
#include "test_server_channel.moc"
