// The program's server mode against a school's real web server: nginx with the site that
// deploy/nginx/setup writes, and the school server tool as the greeting service beside it, both on
// 127.0.0.1, started by this test as unprivileged processes and stopped by it. The program is the
// whole program, driven through its tray menu. Skips, saying why, where nginx is not installed.
#include "messages/message_window.h"
#include "app/window_wiring.h"
#include "status_strip/status_strip.h"
#include "server/server_link.h"
#include "server/server_urls.h"
#include "settings/settings_window.h"
#include "timetable/timetable_window.h"
#include "free_rooms/free_rooms_window.h"
#include "timetable/menu_view.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QStringEncoder>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <sys/stat.h>

#include "support/fake_clock.h"
#include "support/messages.h"
#include "support/processes.h"
#include "support/running_program.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int kWaitMs = 20000;
const QDate kToday(2026, 12, 18); // a Friday
const QString kLogin = QStringLiteral("zavuch");
const QByteArray kPassword = "s3cret word";
const QString kUsual = QStringLiteral("Обычный день");
const QString kShort = QStringLiteral("Короткий день");
constexpr int kClasses = 30;
constexpr int kRows = 6;

QByteArray cp1251(const QString& text)
{
    return QStringEncoder("windows-1251").encode(text);
}

QByteArray schemeBytes(const QString& mondayGroup)
{
    QByteArray bytes = (mondayGroup + QStringLiteral(" :").repeated(36)).toLatin1() + "\r\n";
    for (int i = 1; i < 10; ++i)
        bytes += QStringLiteral(" :").repeated(42).toLatin1() + "\r\n";
    return bytes;
}

// A timetable large enough to be sent packed: every class in its own room, 101 onwards.
QString timetableText()
{
    QString text = u"rasp||Пятница||" + QString::number(kRows) + u"||" + QString::number(kClasses) + u"||";
    for (int c = 1; c <= kClasses; ++c)
        text += u"Класс " + QString::number(c) + u'$';
    text += u"||";
    for (int l = 1; l <= kRows; ++l) {
        for (int c = 1; c <= kClasses; ++c)
            text += u"Алгебра$" + QString::number(100 + c) + u"$Иванова Мария Петровна, Петров Пётр Ильич$";
        text += u'|';
    }
    return text;
}

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

bool accepts(quint16 port, const QHostAddress& address = QHostAddress::LocalHost)
{
    QTcpSocket socket;
    socket.connectToHost(address, port);
    return socket.waitForConnected(500);
}

// A tray menu item by its text, as the user finds it.
QAction* trayItem(const QString& text)
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* menu = qobject_cast<QMenu*>(widget))
            for (QAction* action : menu->actions())
                if (action->text() == text)
                    return action;
    return nullptr;
}

QStringList listed()
{
    QStringList names;
    for (int i = 0; i < settingsWindow()->schemeList->count(); ++i)
        names << settingsWindow()->schemeList->item(i)->text();
    return names;
}
} // namespace

class TestNginxSchool : public QObject {
    Q_OBJECT
    FakeClock clock{QDateTime(kToday, QTime(19, 0))};
    QTemporaryDir base;
    QProcess nginx, greeting;
    quint16 httpPort = 0;
    quint16 greetingPort = 0;
    std::unique_ptr<RunningProgram> program;

    QString school(const QString& relative = {}) const { return base.filePath(u"school/" + relative); }
    QString prefix(const QString& relative = {}) const { return base.filePath(u"prefix/" + relative); }

    void publish(const QString& relative, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(school(relative)).path());
        QFile file(school(relative));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    void publishList() const
    {
        publish(QStringLiteral("zvonok/spisok.ini"),
                cp1251(u"Всё.\r\n\r\n---\r\nЖдём.\r\n\r\n---\r\n" + kUsual + u"\r\n" + kShort + u"\r\n"));
    }
    QString dated(const QString& folder, const QString& suffix) const
    {
        return folder + u'/' + serverFileDate(kToday) + suffix;
    }

    void runSetup()
    {
        QProcess setup;
        setup.start(QStringLiteral(ZORVIK_SOURCE "/deploy/nginx/setup"),
                    {QStringLiteral("--folder"), school(), QStringLiteral("--port"),
                     QString::number(httpPort), QStringLiteral("--listen"), QStringLiteral("127.0.0.1"),
                     QStringLiteral("--allow"), QStringLiteral("127.0.0.0/8"),
                     QStringLiteral("--greeting-port"), QString::number(greetingPort),
                     QStringLiteral("--login"), kLogin, QStringLiteral("--charset"),
                     QStringLiteral("windows-1251"), QStringLiteral("--greeting-binary"),
                     QStringLiteral(SCHOOL_SERVER_EXECUTABLE), QStringLiteral("--prefix"), prefix()});
        setup.write(kPassword + '\n');
        setup.closeWriteChannel();
        QVERIFY(setup.waitForFinished(60000));
        QVERIFY2(setup.exitCode() == 0, setup.readAllStandardError().constData());
        QVERIFY(!setup.readAllStandardOutput().contains(kPassword));
    }
    void startNginx()
    {
        nginx.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        nginx.start(QStringLiteral(ZORVIK_SOURCE "/deploy/nginx/run-local"), {prefix()});
        QTRY_VERIFY_WITH_TIMEOUT(accepts(httpPort), kWaitMs);
    }
    // As the user who ran setup, who owns the settings file; nginx, started as root, runs as "nobody".
    void startGreeting()
    {
        greeting.start(prefix(u"usr/local/lib/zorvik/school_server"_s),
                       {QStringLiteral("--greeting-config"), prefix(u"etc/zorvik/greeting.conf"_s)});
        QVERIFY(greeting.waitForReadyRead(kWaitMs));
        QCOMPARE(greeting.readLine().trimmed(), "tcp " + QByteArray::number(greetingPort));
    }
    void setGreetingPassword(const QByteArray& password)
    {
        QFile conf(prefix(u"etc/zorvik/greeting.conf"_s));
        QVERIFY(conf.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = conf.readAll().split('\n');
        conf.close();
        for (QByteArray& line : lines)
            if (line.startsWith("password"))
                line = "password = " + password;
        QVERIFY(conf.open(QIODevice::WriteOnly | QIODevice::Truncate)); // keeps owner and mode
        conf.write(lines.join('\n'));
    }
    // The access log's lines since the last call: "GET /path status encoding user".
    QStringList newRequests()
    {
        QFile log(prefix(u"run/access.log"_s));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        log.seek(logRead_);
        const QByteArray text = log.readAll();
        logRead_ += text.size();
        return QString::fromUtf8(QByteArray::fromPercentEncoding(text)).split(u'\n', Qt::SkipEmptyParts);
    }
    void refresh() { trayItem(QStringLiteral("Обновить"))->trigger(); }
    // The requests that arrived until one began with `last`, or until the wait ran out.
    QStringList requestsUntil(const QString& last)
    {
        QStringList requests;
        (void)QTest::qWaitFor([&] {
            requests += newRequests();
            return std::any_of(requests.cbegin(), requests.cend(), [&](const QString& r) { return r.startsWith(last); });
        }, kWaitMs);
        return requests;
    }
    void changePassword(const QByteArray& password)
    {
        QProcess htpasswd;
        htpasswd.start(QStringLiteral("htpasswd"), {QStringLiteral("-i"), QStringLiteral("-m"),
                                                    prefix(u"etc/nginx/zorvik-school.htpasswd"_s), kLogin});
        htpasswd.write(password + '\n');
        htpasswd.closeWriteChannel();
        QVERIFY(htpasswd.waitForFinished(kWaitMs));
        QCOMPARE(htpasswd.exitCode(), 0);
        stop(greeting);
        setGreetingPassword(password);
        startGreeting();
    }
    // A request as a client with its own headers would make it; the answer's head and body.
    QByteArray rawGet(const QByteArray& path, const QByteArray& headers) { return rawRequest("GET", path, headers); }
    QByteArray rawRequest(const QByteArray& method, const QByteArray& path, const QByteArray& headers)
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, httpPort);
        if (!socket.waitForConnected(5000))
            return {};
        socket.write(method + ' ' + path + " HTTP/1.1\r\nHost: school\r\nConnection: close\r\n" + headers + "\r\n");
        QByteArray answer;
        while (socket.waitForReadyRead(5000))
            answer += socket.readAll();
        return answer + socket.readAll();
    }
    static QByteArray authorization(const QByteArray& password)
    {
        return "Authorization: Basic " + QByteArray(kLogin.toLatin1() + ':' + password).toBase64() + "\r\n";
    }

    qint64 logRead_ = 0;

  private slots:
    void initTestCase()
    {
        for (const char* needed : {"nginx", "htpasswd", "setpriv"})
            if (!installed(needed))
                QSKIP(qPrintable(QStringLiteral("%1 is not installed (scripts/setup installs it)")
                                     .arg(QLatin1String(needed))));
        QVERIFY(chmod(QFile::encodeName(base.path()).constData(), 0755) ==
                0); // nginx's user reads the school folder
        publishList();
        publish(u"zvonok/" + kUsual + u".ini", schemeBytes(QStringLiteral("8:30:9:15:45:10:")));
        publish(u"zvonok/" + kShort + u".ini", schemeBytes(QStringLiteral("8:30:9:00:30:5:")));
        publish(dated(QStringLiteral("raspisanie"), QStringLiteral(".ini2")), cp1251(timetableText()));
        QString rooms;
        for (int c = 1; c <= kClasses; ++c)
            rooms += QString::number(100 + c) + u'/';
        publish(QStringLiteral("raspisanie/kab.ini"), cp1251(rooms + u"спортзал/"));
        publish(QStringLiteral("zvonok/spisok.ini~"), cp1251(u"Старый список"_s));
        QVERIFY(QFile::link(QStringLiteral("/etc/passwd"), school(u"zvonok/passwd.ini"_s)));
        publish(dated(QStringLiteral("menu"), QStringLiteral(".ini")),
                cp1251(QStringLiteral("<html><body><p>Борщ, котлета с пюре</p></body></html>")));
        httpPort = freePort();
        greetingPort = freePort();
        // The helpers' checks end only the helper: each step goes on only after a good one.
        for (const auto step : {&TestNginxSchool::runSetup, &TestNginxSchool::startNginx,
                                &TestNginxSchool::startGreeting}) {
            (this->*step)();
            if (QTest::currentTestFailed())
                return;
        }

        program = std::make_unique<RunningProgram>();
        program->setCell("set_1", 3, QStringLiteral("127.0.0.1"));
        program->setCell("set_1", 4, QString::number(greetingPort));
        program->setCell("set_1", 7, QStringLiteral("0")); // schemes from the server
        program->start();
        // Retries a moment apart, so that the back-off is seen at work within the test's waits.
        serverLink->serverRefresh.retryMs = 300;
        serverLink->serverRefresh.maxRetryMs = 1000;
    }

    // Only the service's user may read the greeting's settings; the password is in no other file
    // of the set-up but hashed.
    void setupKeepsThePasswordToTheService()
    {
        struct stat info {};
        QCOMPARE(stat(QFile::encodeName(prefix(u"etc/zorvik/greeting.conf"_s)).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0600));
        QFile conf(prefix(u"etc/zorvik/greeting.conf"_s));
        QVERIFY(conf.open(QIODevice::ReadOnly));
        const QByteArray settings = conf.readAll();
        QVERIFY2(settings.contains("\nallow = 127.0.0.0/8\n"), settings.constData());
        QFile htpasswd(prefix(u"etc/nginx/zorvik-school.htpasswd"_s));
        QVERIFY(htpasswd.open(QIODevice::ReadOnly));
        const QByteArray line = htpasswd.readAll();
        QVERIFY(line.startsWith(QByteArray(kLogin.toLatin1() + ":$apr1$")));
        QVERIFY(!line.contains(kPassword));
    }

    void listAndSchemesArrive()
    {
        QTRY_COMPARE_WITH_TIMEOUT(listed(), (QStringList{kUsual, kShort}), kWaitMs);
        for (const QString& name : {kUsual, kShort}) {
            QFile served(school(u"zvonok/" + name + u".ini"));
            QVERIFY(served.open(QIODevice::ReadOnly));
            QVERIFY(program->folder.read(u"server/" + name + u".ini").startsWith(served.readAll()));
        }
        const QStringList requests = newRequests();
        QVERIFY2(requests.contains(u"GET /zvonok/spisok.ini 200 - zavuch"_s),
                 qPrintable(requests.join(u'\n')));
        QVERIFY2(requests.contains(u"GET /zvonok/" + kUsual + u".ini 200 gzip zavuch"),
                 qPrintable(requests.join(u'\n')));
    }

    // The timetable goes packed and arrives whole; the rooms and the menu come from the same server.
    void timetableRoomsAndMenu()
    {
        trayItem(QStringLiteral("Расписание уроков"))->trigger();
        QCOMPARE(openTimetableWindow->windowTitle(), QStringLiteral("Расписание уроков Пятница"));
        QCOMPARE(openTimetableWindow->gridCells.texts[0][kClasses], u"Класс " + QString::number(kClasses));
        QCOMPARE(openTimetableWindow->gridCells.texts[kRows][kClasses], QStringLiteral("Алгебра"));
        QCOMPARE(openTimetableWindow->gridCells.rooms[kRows][kClasses], QString::number(100 + kClasses));
        QVERIFY2(newRequests().contains(u"GET /" + dated(u"raspisanie"_s, u".ini2"_s) + u" 200 gzip zavuch"),
                 "the timetable was not sent packed");

        QTest::mouseClick(openTimetableWindow->freeRoomsButton, Qt::LeftButton);
        QVERIFY(madeFreeRoomsWindow->isVisible());
        QCOMPARE(madeFreeRoomsWindow->roomsGrid->rowCount(), kRows);
        for (int l = 0; l < kRows; ++l)
            QCOMPARE(madeFreeRoomsWindow->roomsGrid->item(l, 1)->text(), QStringLiteral("спортзал"));
        madeFreeRoomsWindow->close();

        trayItem(QStringLiteral("Меню"))->trigger();
        QCOMPARE(openTimetableWindow->menuBrowser->toPlainText(), QStringLiteral("Борщ, котлета с пюре"));
        openTimetableWindow->hide();
    }

    // A client that keeps a file asks whether it changed and gets no body when it did not; nothing
    // but the three folders' files is served, and nothing without the password.
    void webServerAnswers()
    {
        const QByteArray first = rawGet("/zvonok/spisok.ini", authorization(kPassword));
        QVERIFY2(first.startsWith("HTTP/1.1 200"), first.constData());
        QVERIFY(first.contains("\r\nContent-Type: text/plain; charset=windows-1251\r\n"));
        QVERIFY(first.contains("\r\nCache-Control: no-cache\r\n"));
        QVERIFY(first.contains("\r\nLast-Modified: "));
        const QByteArray etag = first.mid(first.indexOf("\r\nETag: ") + 8).split('\r').first();
        QVERIFY(etag.startsWith('"'));
        const QByteArray again =
            rawGet("/zvonok/spisok.ini", authorization(kPassword) + "If-None-Match: " + etag + "\r\n");
        QVERIFY2(again.startsWith("HTTP/1.1 304"), again.constData());
        QVERIFY(again.endsWith("\r\n\r\n"));

        const QList<QPair<QByteArray, QByteArray>> refused{
            {"/zvonok/spisok.ini", "HTTP/1.1 401"}, // no password
            {"/zvonok/", "HTTP/1.1 404"},           // no listing
            {"/zvonok/.spisok.ini.swp", "HTTP/1.1 404"},
            {"/zvonok/spisok.ini~", "HTTP/1.1 404"},                     // an editor's backup
            {"/zvonok/passwd.ini", "HTTP/1.1 403"},                      // a link to /etc/passwd
            {"/raspisanie/notes.txt", "HTTP/1.1 404"},
            {"/menu/2026-12-18.ini", "HTTP/1.1 404"},                    // not a date the program asks for
            {"/run/access.log", "HTTP/1.1 404"},
            {"/", "HTTP/1.1 404"}};
        for (const auto& [path, status] : refused) {
            const QByteArray answer =
                rawGet(path, path == "/zvonok/spisok.ini" ? QByteArray() : authorization(kPassword));
            QVERIFY2(answer.startsWith(status), path.constData());
        }
        QVERIFY(rawGet("/zvonok/spisok.ini", authorization("wrong")).startsWith("HTTP/1.1 401"));
        // The account the greeting hands out only reads.
        QVERIFY(rawRequest("PUT", "/zvonok/spisok.ini", authorization(kPassword) + "Content-Length: 1\r\n\r\nx")
                    .startsWith("HTTP/1.1 403"));
        newRequests();
    }

    // A refresh asks whether each file changed: the unchanged ones come back as "304" without a
    // body, and the stored copy stays as it was.
    void unchangedFilesAreNotSentAgain()
    {
        const QByteArray stored = program->folder.read(u"server/" + kUsual + u".ini");
        refresh();
        const QStringList requests = requestsUntil(u"GET /zvonok/kalendar.ini"_s);
        for (const QString& name : {u"spisok"_s, kUsual, kShort})
            QVERIFY2(requests.contains(u"GET /zvonok/" + name + u".ini 304 - zavuch"), qPrintable(requests.join(u'\n')));
        QTRY_VERIFY_WITH_TIMEOUT(statusStrip->statusText->text().startsWith(kUsual + u"\r\n"), kWaitMs);
        QCOMPARE(program->folder.read(u"server/" + kUsual + u".ini"), stored);
        QCOMPARE(listed(), (QStringList{kUsual, kShort}));
    }

    // Set up with --listen 127.0.0.1, the web server too listens there only.
    void listensWhereAsked()
    {
        QVERIFY(accepts(httpPort));
        QVERIFY(!accepts(httpPort, QHostAddress(u"127.0.0.2"_s)));
        QVERIFY(!accepts(greetingPort, QHostAddress(u"127.0.0.2"_s)));
    }

    void changedSchemeArrivesAtTheNextRefresh()
    {
        const QByteArray changed = schemeBytes(QStringLiteral("9:00:9:40:40:10:"));
        publish(u"zvonok/" + kShort + u".ini", changed);
        refresh();
        QTRY_VERIFY_WITH_TIMEOUT(program->folder.read(u"server/" + kShort + u".ini").startsWith(changed),
                                 kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(listed(), (QStringList{kUsual, kShort}), kWaitMs);
        const QStringList requests = requestsUntil(u"GET /zvonok/kalendar.ini"_s);
        QVERIFY2(requests.contains(u"GET /zvonok/" + kShort + u".ini 200 gzip zavuch"), qPrintable(requests.join(u'\n')));
        QVERIFY2(requests.contains(u"GET /zvonok/" + kUsual + u".ini 304 - zavuch"), qPrintable(requests.join(u'\n')));
    }

    // A classroom with nothing stored takes the schemes that came, names the missing one beside the
    // running scheme, and asks again on its own until the server has it.
    void freshClassroomWithASchemeMissing()
    {
        const QString missing = school(u"zvonok/" + kShort + u".ini");
        const QString aside = base.filePath(u"aside.ini"_s);
        QVERIFY(QFile::rename(missing, aside));
        QVERIFY(QDir(program->folder.path(u"server"_s)).removeRecursively());
        QVERIFY(QDir().mkpath(program->folder.path(u"server"_s)));
        refresh();
        QTRY_COMPARE_WITH_TIMEOUT(listed(), (QStringList{kUsual, kShort}), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(statusStrip->statusText->text().startsWith(QString(kUsual + u" (нет на сервере: " + kShort + u")\r\n")),
                                 kWaitMs);
        QVERIFY(!program->folder.read(u"server/" + kUsual + u".ini").isEmpty());
        QVERIFY(!QFile::exists(program->folder.path(QString(u"server/" + kShort + u".ini"))));
        const QString missingTip = QStringLiteral("Этой схемы нет на сервере: программа спрашивает её снова");
        QCOMPARE(settingsWindow()->schemeList->item(1)->toolTip(), missingTip);
        QVERIFY(settingsWindow()->schemeList->item(0)->toolTip() != missingTip);

        QVERIFY(QFile::rename(aside, missing));
        QTRY_VERIFY_WITH_TIMEOUT(!program->folder.read(u"server/" + kShort + u".ini").isEmpty(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(statusStrip->statusText->text().startsWith(kUsual + u"\r\n"), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(settingsWindow()->schemeList->item(1)->toolTip() != missingTip, kWaitMs);
    }

    // With nginx away the greeting still answers: the program rings from its stored copies, says
    // the server cannot be reached, and takes the list again once nginx is back.
    void nginxStoppedAndStarted()
    {
        const QByteArray stored = program->folder.read(u"server/" + kUsual + u".ini");
        stop(nginx);
        QVERIFY(!accepts(httpPort));
        refresh();
        QTRY_VERIFY_WITH_TIMEOUT(statusStrip->statusText->text().startsWith(kUsual + u" (нет связи с сервером)\r\n"), kWaitMs);
        QCOMPARE(program->folder.read(u"server/" + kUsual + u".ini"), stored);
        dismissMessages(); // what the start told: where the settings are without a tray
        trayItem(QStringLiteral("Расписание уроков"))->trigger();
        QCOMPARE(messageWindow->messageText->text(), QStringLiteral("Сервер временно недоступен"));
        messageWindow->close();

        startNginx();
        refresh();
        QTRY_COMPARE_WITH_TIMEOUT(listed(), (QStringList{kUsual, kShort}), kWaitMs);
        // The note goes with the conversation's last step: nothing is left running into the next case.
        QTRY_VERIFY_WITH_TIMEOUT(statusStrip->statusText->text().startsWith(kUsual + u"\r\n"), kWaitMs);
    }

    // The greeting hands out a password nginx does not take, until the school corrects it.
    void wrongPassword()
    {
        stop(greeting);
        setGreetingPassword("not the one");
        startGreeting();
        newRequests();
        refresh();
        QStringList requests;
        QTRY_VERIFY2_WITH_TIMEOUT(
            (requests += newRequests()).contains(u"GET /zvonok/spisok.ini 401 - zavuch"_s),
            qPrintable(requests.join(u'\n')), kWaitMs);
        // A refused list leaves the stored copy in force, with a note beside the scheme's name.
        QTRY_VERIFY_WITH_TIMEOUT(statusStrip->statusText->text().startsWith(kUsual + u" (сервер не принял имя и пароль)\r\n"),
                                 kWaitMs);
        QCOMPARE(listed(), (QStringList{kUsual, kShort}));

        // Corrected, the password is taken on the back-off, without "Обновить".
        stop(greeting);
        setGreetingPassword(kPassword);
        startGreeting();
        QTRY_VERIFY_WITH_TIMEOUT(statusStrip->statusText->text().startsWith(kUsual + u"\r\n"), kWaitMs);
        QCOMPARE(listed(), (QStringList{kUsual, kShort}));
    }

    // The school changes the password while the classroom runs: the timetable's "401" makes the
    // program ask the greeting again and take the timetable with the new password.
    void passwordChangedWhileRunning()
    {
        changePassword("a new one");
        newRequests();
        trayItem(QStringLiteral("Расписание уроков"))->trigger();
        QCOMPARE(openTimetableWindow->windowTitle(), QStringLiteral("Расписание уроков Пятница"));
        QCOMPARE(openTimetableWindow->gridCells.texts[kRows][kClasses], QStringLiteral("Алгебра"));
        const QString timetable = u"GET /" + dated(u"raspisanie"_s, u".ini2"_s);
        QCOMPARE(newRequests(), (QStringList{timetable + u" 401 - zavuch", timetable + u" 200 gzip zavuch"}));
        openTimetableWindow->hide();
    }

    void cleanupTestCase()
    {
        program.reset();
        stop(greeting);
        stop(nginx);
    }
};

QTEST_MAIN(TestNginxSchool)
#include "test_nginx_school.moc"
