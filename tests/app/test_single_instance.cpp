#include "ui/single_instance.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "support/program_folder.h"
#include "ui/code_page.h"

namespace {
// A program folder for one process of the real program.
struct Instance {
    QTemporaryDir dir;
    QProcess process;

    explicit Instance(const QProcessEnvironment& env)
    {
        QFile::copy(QStringLiteral(ZORVIK_TEMPLATE_DB), dir.path() + u"/data.000");
        process.setWorkingDirectory(dir.path());
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(ZORVIK_EXECUTABLE), {});
    }
    ~Instance()
    {
        process.kill();
        process.waitForFinished();
    }
    // The start-up load creates the folder for break music; a refused instance never gets there.
    bool loadedItsSettings() const { return QFileInfo(dir.path() + u"/music").isDir(); }
};
} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
    QTemporaryDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();

private slots:
    void initTestCase()
    {
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    }

    void secondStartIsRefusedAndTheFirstGoesOn()
    {
        Instance first(env);
        QTRY_VERIFY_WITH_TIMEOUT(first.loadedItsSettings(), 20000);
        QVERIFY(!SingleInstance(QStringLiteral("My_Vedal_Zvonok")).isFirst());

        Instance second(env);
        QVERIFY(second.process.waitForStarted());
        // The refused start waits for its message to be closed; it never loads its settings.
        QVERIFY(!second.process.waitForFinished(3000));
        QVERIFY(!second.loadedItsSettings());
        QCOMPARE(first.process.state(), QProcess::Running);
    }

    // "zorvik --ring peremena" hands the bell to the running program, which plays and records it.
    void ringCommandReachesTheRunningProgram()
    {
        const auto ring = [&](const QString& moment) {
            QProcess p;
            p.setProcessEnvironment(env);
            p.start(QStringLiteral(ZORVIK_EXECUTABLE), {QStringLiteral("--ring"), moment});
            p.waitForFinished(20000);
            return p.exitCode();
        };
        QCOMPARE(ring(QStringLiteral("begin")), 1); // nothing runs to take it
        Instance first(env);
        QTRY_VERIFY_WITH_TIMEOUT(first.loadedItsSettings(), 20000);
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

    void startAfterAKilledFirstSucceeds()
    {
        {
            Instance first(env);
            QTRY_VERIFY_WITH_TIMEOUT(first.loadedItsSettings(), 20000);
            first.process.kill(); // no chance to clean up
            QVERIFY(first.process.waitForFinished());
        }
        Instance next(env);
        QTRY_VERIFY_WITH_TIMEOUT(next.loadedItsSettings(), 20000);
        QVERIFY(!SingleInstance(QStringLiteral("My_Vedal_Zvonok")).isFirst());
    }

    // On a real display: the refused start shows its message, and closing it ends that process.
    void refusedStartShowsItsMessageAndEndsWhenItIsClosed()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("Xvfb and xdotool are needed to look at a real window (scripts/setup installs them)");
        QProcess xvfb;
        xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                            QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                            QStringLiteral("tcp")});
        QVERIFY(xvfb.waitForReadyRead(10000));
        const QString display = u':' + QString::fromLatin1(xvfb.readLine().trimmed());
        QProcessEnvironment onDisplay = env;
        onDisplay.remove(QStringLiteral("QT_QPA_PLATFORM"));
        onDisplay.insert(QStringLiteral("DISPLAY"), display);

        Instance first(onDisplay);
        QTRY_VERIFY_WITH_TIMEOUT(first.loadedItsSettings(), 20000);
        Instance second(onDisplay);
        const auto xdotool = [&](const QStringList& args) {
            QProcess p;
            p.setProcessEnvironment(onDisplay);
            p.start(QStringLiteral("xdotool"), args);
            p.waitForFinished();
            return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        };
        QString window;
        const QStringList search{QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                 QStringLiteral("--pid"),
                                 QString::number(second.process.processId()), QStringLiteral("--name"),
                                 QStringLiteral("Информация")};
        QTRY_VERIFY_WITH_TIMEOUT(!(window = xdotool(search)).isEmpty(), 20000);
        // "Понятно" lies in the middle of the window, 121 pixels below its top.
        const QStringList geometry = xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window})
                                         .split(u'\n');
        const auto value = [&](const char* key) {
            for (const QString& line : geometry)
                if (line.startsWith(QString::fromLatin1(key) + u'='))
                    return line.section(u'=', 1).toInt();
            return -1;
        };
        const QStringList click{QStringLiteral("mousemove"), QString::number(value("X") + 118),
                                QString::number(value("Y") + 121), QStringLiteral("click"), QStringLiteral("1")};
        // A window just mapped may not take input yet: click once a second until the process ends.
        bool ended = false;
        for (int attempt = 0; attempt < 10 && !ended; ++attempt) {
            QTest::qWait(1000);
            xdotool(click);
            ended = second.process.waitForFinished(1000);
        }
        QVERIFY(ended);
        QCOMPARE(second.process.exitCode(), 0);
        QCOMPARE(first.process.state(), QProcess::Running);
        xvfb.terminate();
        xvfb.waitForFinished();
    }

    void lockIsPerUserRuntimeFolder()
    {
        QCOMPARE(SingleInstance::lockPath(QStringLiteral("My_Vedal_Zvonok")),
                 runtime.path() + u"/My_Vedal_Zvonok.lock");
        SingleInstance a(QStringLiteral("test-lock"));
        SingleInstance b(QStringLiteral("test-lock"));
        QVERIFY(a.isFirst());
        QVERIFY(!b.isFirst());
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
