// One instance per user that answers: a later start hands its request to the running program and
// ends quietly. Tried with the real executable.
#include "ui/single_instance.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "support/fetch.h"
#include "support/program_folder.h"
#include "ui/code_page.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {
// A program folder for one process of the real program.
struct Instance {
    QTemporaryDir dir;
    QProcess process;

    QString folder;

    // In a program folder of its own, or in that of another instance.
    explicit Instance(const QProcessEnvironment& env, const QStringList& arguments = {}, const QString& in = {})
        : folder(in.isEmpty() ? dir.path() : in)
    {
        QFile::copy(QStringLiteral(ZORVIK_TEMPLATE_DB), folder + u"/data.000");
        process.setWorkingDirectory(folder);
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(ZORVIK_EXECUTABLE), arguments);
    }
    ~Instance()
    {
        process.kill();
        process.waitForFinished();
    }
    // The start-up load creates the folder for break music; a start that hands over never gets there.
    bool loadedItsSettings() const { return QFileInfo(folder + u"/music").isDir(); }
    // What it printed so far.
    QByteArray said() { return output += process.readAllStandardOutput(); }
    QByteArray output;
    // Ends by itself within the time; the exit code, or -1 when it did not end. A process that
    // ended while the test waited for something else has ended too (waitForFinished says false then).
    int ended(int ms = 30000)
    {
        const bool finished = process.state() == QProcess::NotRunning ? process.error() != QProcess::FailedToStart
                                                                      : process.waitForFinished(ms);
        return finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
};

QString xdotool(const QProcessEnvironment& env, const QStringList& args)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), args);
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}
} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
    QTemporaryDir runtime;
    const QProcessEnvironment startEnv = QProcessEnvironment::systemEnvironment();
    QProcessEnvironment env = startEnv;

private slots:
    void initTestCase()
    {
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    }

    void aSecondStartHandsOverAndEndsQuietly_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addRow("plain start") << QStringList();
        QTest::addRow("--settings") << QStringList{QStringLiteral("--settings")};
        QTest::addRow("--timetable") << QStringList{QStringLiteral("--timetable")};
    }
    void aSecondStartHandsOverAndEndsQuietly()
    {
        QFETCH(QStringList, arguments);
        Instance first(env);
        QTRY_VERIFY_WITH_TIMEOUT(first.loadedItsSettings(), 20000);
        QVERIFY(!SingleInstance(QStringLiteral("My_Vedal_Zvonok")).isFirst());

        Instance second(env, arguments);
        QCOMPARE(second.ended(), 0);
        QVERIFY(!second.loadedItsSettings());
        QCOMPARE(second.process.readAllStandardError(), QByteArray());
        QCOMPARE(first.process.state(), QProcess::Running);
    }

    // Started together, as an autostart twice: one runs, the other hands over once it listens.
    void twoStartsAtOnce()
    {
        Instance a(env), b(env);
        QTRY_VERIFY_WITH_TIMEOUT(a.loadedItsSettings() || b.loadedItsSettings(), 20000);
        Instance& refused = a.loadedItsSettings() ? b : a;
        QCOMPARE(refused.ended(), 0);
        QVERIFY(!refused.loadedItsSettings());
    }

    void quitEndsTheRunningInstance()
    {
        Instance first(env);
        QTRY_VERIFY_WITH_TIMEOUT(first.loadedItsSettings(), 20000);
        Instance quit(env, {QStringLiteral("--quit")});
        QCOMPARE(quit.ended(), 0);
        // --quit returns once the program has ended, so that a script can go on: the guard, which
        // only the end of the process frees, is free by then.
        QVERIFY(SingleInstance(QStringLiteral("My_Vedal_Zvonok")).isFirst());
        QCOMPARE(first.ended(5000), 0);
    }

    // Requests that start nothing: each ends at once and leaves no folder behind.
    void startsNothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("says");
        QTest::addRow("--quit with nothing running") << QStringList{QStringLiteral("--quit")} << 0 << "не запущен";
        QTest::addRow("unknown word") << QStringList{QStringLiteral("--bogus")} << 2 << "--settings";
        QTest::addRow("two requests") << QStringList{QStringLiteral("--settings"), QStringLiteral("--quit")} << 2
                                      << "--timetable";
        QTest::addRow("--ring with nothing running") << QStringList{QStringLiteral("--ring"), QStringLiteral("begin")}
                                                     << 1 << "не запущен";
        QTest::addRow("--ring, unknown moment") << QStringList{QStringLiteral("--ring"), QStringLiteral("now")} << 2
                                                << "--ring begin|peremena|end";
        QTest::addRow("--ring without a moment") << QStringList{QStringLiteral("--ring")} << 2
                                                 << "--ring begin|peremena|end";
    }
    void startsNothing()
    {
        QFETCH(QStringList, arguments);
        Instance run(env, arguments);
        QCOMPARE(run.ended(), FETCH(int, exitCode));
        QVERIFY(QString::fromUtf8(run.process.readAllStandardError()).contains(FETCH(QString, says)));
        QVERIFY(!run.loadedItsSettings());
    }

    // "zorvik --ring peremena" hands the bell to the running program, with windows or without,
    // which plays and records it.
    void ringReachesTheRunningProgram_data()
    {
        QTest::addColumn<QStringList>("program");
        QTest::addRow("with windows") << QStringList();
        QTest::addRow("--headless") << QStringList{QStringLiteral("--headless")};
    }
    void ringReachesTheRunningProgram()
    {
        Instance first(env, FETCH(QStringList, program));
        QTRY_VERIFY_WITH_TIMEOUT(first.loadedItsSettings(), 20000);
        const auto ring = [&](const QString& moment) {
            Instance run(env, {QStringLiteral("--ring"), moment});
            return run.ended();
        };
        QCOMPARE(ring(QStringLiteral("now")), 2);
        QCOMPARE(ring(QStringLiteral("peremena")), 0);
        // The folder has no sound files: the bell is recorded with the reason it was not heard.
        const auto journal = [&] {
            QString text;
            const QDir folder(first.dir.path() + u"/journal");
            for (const QString& name : folder.entryList(QDir::Files)) {
                QFile file(folder.filePath(name));
                if (file.open(QIODevice::ReadOnly))
                    text += decodeLocalText(file.readAll());
            }
            return text;
        };
        QTRY_VERIFY_WITH_TIMEOUT(!journal().isEmpty(), 5000);
        QVERIFY2(journal().contains(u" перемена: не прозвенел: "), qPrintable(journal()));
        QCOMPARE(first.process.state(), QProcess::Running);
    }

    // On the loudspeakers' computer: a start with a window while the bells without a display ring
    // takes the bells over (the service stops ringing), and gives them back when it ends.
    void aStartWithAWindowTakesTheBellsFromTheService_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addRow("plain start") << QStringList();
        QTest::addRow("--settings") << QStringList{QStringLiteral("--settings")};
        QTest::addRow("--timetable") << QStringList{QStringLiteral("--timetable")};
    }
    void aStartWithAWindowTakesTheBellsFromTheService()
    {
        QFETCH(QStringList, arguments);
        Instance service(env, {QStringLiteral("--headless")});
        QTRY_VERIFY_WITH_TIMEOUT(service.said().contains("звонки без окна"), 20000);
        Instance desktop(env, arguments, service.folder);
        QTRY_VERIFY_WITH_TIMEOUT(service.said().contains("Запущена программа с окнами: звонки подаёт она"), 20000);
        QTest::qWait(2000);
        QCOMPARE(desktop.process.state(), QProcess::Running);
        Instance quit(env, {QStringLiteral("--quit")}, service.folder);
        QCOMPARE(quit.ended(), 0);
        QCOMPARE(desktop.ended(5000), 0);
        QTRY_VERIFY_WITH_TIMEOUT(service.said().contains("Программа с окнами закрыта: звонки снова подаёт служба"), 10000);
        // The service has the bells again: a bell asked for now is its own.
        Instance ring(env, {QStringLiteral("--ring"), QStringLiteral("peremena")}, service.folder);
        QCOMPARE(ring.ended(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(service.said().contains(" перемена: не прозвенел: "), 10000);
        QCOMPARE(service.process.state(), QProcess::Running);
    }

    // The bells without a display started while the program with windows runs wait for it instead
    // of ending (a unit would restart them every few seconds), and ring once it has ended.
    void theServiceWaitsForTheProgramWithWindows()
    {
        Instance desktop(env);
        QTRY_VERIFY_WITH_TIMEOUT(desktop.loadedItsSettings(), 20000);
        Instance service(env, {QStringLiteral("--headless")}, desktop.folder);
        QTRY_VERIFY_WITH_TIMEOUT(service.said().contains("Работает программа с окнами: звонки подаёт она"), 20000);
        QTest::qWait(2000);
        QCOMPARE(service.process.state(), QProcess::Running);
        Instance quit(env, {QStringLiteral("--quit")}, desktop.folder);
        QCOMPARE(quit.ended(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(service.said().contains("Программа с окнами закрыта: звонки снова подаёт служба"), 10000);
    }

    void startAfterAKilledFirstSucceeds()
    {
        {
            Instance first(env);
            QTRY_VERIFY_WITH_TIMEOUT(first.loadedItsSettings(), 20000);
            first.process.kill(); // no chance to clean up: the lock and the socket file stay behind
            QVERIFY(first.process.waitForFinished());
        }
        Instance next(env);
        QTRY_VERIFY_WITH_TIMEOUT(next.loadedItsSettings(), 20000);
        // The new instance answers on the channel the killed one left.
        Instance second(env);
        QCOMPARE(second.ended(), 0);
        QCOMPARE(next.process.state(), QProcess::Running);
    }

    // On a real display: the running instance opens the window the later start asked for.
    void theRunningInstanceOpensTheWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("title"); // a pattern of the window's title
        QTest::addRow("plain start") << QStringList() << "^Зорвик 1";
        QTest::addRow("--settings") << QStringList{QStringLiteral("--settings")} << "^Зорвик 1";
        // The fresh folder takes its schemes locally: the timetable needs the server.
        QTest::addRow("--timetable, local mode") << QStringList{QStringLiteral("--timetable")} << "^Информация$";
    }
    void theRunningInstanceOpensTheWindow()
    {
        for (const char* tool : {"Xvfb", "xdotool", "trayer"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                QSKIP("Xvfb, trayer and xdotool are needed to look at a real window (scripts/setup installs them)");
        QFETCH(QStringList, arguments);
        QFETCH(QString, title);
        QProcess xvfb;
        xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                            QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                            QStringLiteral("tcp")});
        QVERIFY(xvfb.waitForReadyRead(10000));
        QProcessEnvironment onDisplay = env;
        onDisplay.remove(QStringLiteral("QT_QPA_PLATFORM"));
        onDisplay.insert(QStringLiteral("DISPLAY"), u':' + QString::fromLatin1(xvfb.readLine().trimmed()));
        // With a tray the program shows no message of its own at start, so a message seen is the answer.
        QProcess trayer;
        trayer.setProcessEnvironment(onDisplay);
        trayer.start(QStringLiteral("trayer"), {QStringLiteral("--edge"), QStringLiteral("top")});
        QVERIFY(trayer.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!xdotool(onDisplay, {QStringLiteral("search"), QStringLiteral("--pid"),
                                                      QString::number(trayer.processId())})
                                      .isEmpty(),
                                 30000);

        Instance first(onDisplay);
        QTRY_VERIFY_WITH_TIMEOUT(first.loadedItsSettings(), 20000);
        const QStringList search{QStringLiteral("search"), QStringLiteral("--all"),
                                 QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                 QString::number(first.process.processId()), QStringLiteral("--name"),
                                 title};
        QVERIFY(xdotool(onDisplay, search).isEmpty());
        Instance second(onDisplay, arguments);
        QCOMPARE(second.ended(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!xdotool(onDisplay, search).isEmpty(), 20000);
        QCOMPARE(first.process.state(), QProcess::Running);
        for (QProcess* p : {&trayer, &xvfb}) {
            p->terminate();
            p->waitForFinished();
        }
    }

    void lockIsInAPrivateFolder()
    {
        QCOMPARE(SingleInstance::lockPath(QStringLiteral("My_Vedal_Zvonok")),
                 runtime.path() + u"/My_Vedal_Zvonok.lock");
        SingleInstance a(QStringLiteral("test-lock"));
        SingleInstance b(QStringLiteral("test-lock"));
        QVERIFY(a.isFirst());
        QVERIFY(!b.isFirst());
    }

    // A runtime folder that others may enter is not used: another user could hold the name there.
    void aSharedRuntimeFolderIsNotUsed()
    {
        QTemporaryDir shared;
        QVERIFY(QFile::setPermissions(shared.path(), QFile::Permissions(0x7777)));
        qputenv("XDG_RUNTIME_DIR", shared.path().toUtf8());
        const QString folder = SingleInstance::folder();
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        QVERIFY(!folder.isEmpty());
        QVERIFY(folder != shared.path());
        QCOMPARE(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup |
                                                     QFile::WriteGroup),
                 QFile::Permissions());
    }

    // With no runtime folder, another user may have made the folder in the temp folder first. The
    // guard then lives in the home folder and still keeps a second start out.
    void aForeignTempFolderIsPassedOver_data()
    {
        QTest::addColumn<QString>("made");
        QTest::addRow("open to all") << "open to all";
        QTest::addRow("a link to a private folder") << "link";
        QTest::addRow("another user's") << "another user's";
    }
    void aForeignTempFolderIsPassedOver()
    {
        QFETCH(QString, made);
        QTemporaryDir temp, home, linkTarget;
        const QString planted = temp.path() + u"/zorvik-" + QString::number(::getuid());
        if (made == u"link") {
            QVERIFY(QFile::link(linkTarget.path(), planted));
        } else {
            QVERIFY(QDir().mkdir(planted));
            if (made == u"open to all")
                QCOMPARE(::chmod(QFile::encodeName(planted).constData(), 0777), 0);
            else if (::geteuid() != 0 || ::chown(QFile::encodeName(planted).constData(), 65534, 65534) != 0)
                QSKIP("only root can give a folder to another user");
        }
        const QProcessEnvironment noRuntime = withoutRuntimeFolder(temp.path(), home.path());
        Instance first(noRuntime);
        QTRY_VERIFY_WITH_TIMEOUT(first.loadedItsSettings(), 20000);
        Instance second(noRuntime);
        QCOMPARE(second.ended(), 0);
        QVERIFY(!second.loadedItsSettings());
        QCOMPARE(first.process.state(), QProcess::Running);
        QCOMPARE(SingleInstance::folder(), home.path() + u"/.cache/zorvik");
    }

    // Without any private folder a second start could not be kept out: the program does not start.
    void noPrivateFolderAtAllRefusesToStart()
    {
        QTemporaryDir temp, home;
        for (const QString& open : QStringList{temp.path() + u"/zorvik-" + QString::number(::getuid()),
                                               home.path() + u"/.cache/zorvik"}) {
            QVERIFY(QDir().mkpath(open));
            QCOMPARE(::chmod(QFile::encodeName(open).constData(), 0777), 0);
        }
        Instance run(withoutRuntimeFolder(temp.path(), home.path()));
        QCOMPARE(run.ended(), 1);
        QVERIFY(QString::fromUtf8(run.process.readAllStandardError()).contains(home.path() + u"/.cache/zorvik"));
        QVERIFY(!run.loadedItsSettings());
    }

    // Each test leaves the variables of this process as the test case began.
    void cleanup()
    {
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        qputenv("TMPDIR", startEnv.value(QStringLiteral("TMPDIR")).toUtf8());
        qputenv("HOME", startEnv.value(QStringLiteral("HOME")).toUtf8());
        if (!startEnv.contains(QStringLiteral("TMPDIR")))
            qunsetenv("TMPDIR");
    }

private:
    // The programs and this process without XDG_RUNTIME_DIR, with their own temp and home folders.
    QProcessEnvironment withoutRuntimeFolder(const QString& temp, const QString& home)
    {
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", temp.toUtf8());
        qputenv("HOME", home.toUtf8());
        QProcessEnvironment changed = env;
        changed.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        changed.insert(QStringLiteral("TMPDIR"), temp);
        changed.insert(QStringLiteral("HOME"), home);
        return changed;
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
