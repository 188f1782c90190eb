// The built program as a school runs it: started from a copy of its program folder on an X
// display with a tray, in server mode against the school server tool. Skips, saying why, where
// Xvfb, trayer or xdotool is missing.
#include "settings/settings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "support/processes.h"

namespace {
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

QMap<QString, int> shellValues(const QString& text)
{
    QMap<QString, int> values;
    for (const QString& line : text.split(u'\n'))
        values.insert(line.section(u'=', 0, 0), line.section(u'=', 1).toInt());
    return values;
}
} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT
    QProcess xvfb, trayer, tool, program;
    QTemporaryDir folder, runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();

    QString run(const QString& command, const QStringList& arguments) const
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(command, arguments);
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    // The visible windows of a process with that exact title.
    QString windowOf(const QProcess& process, const QString& title) const
    {
        return run(QStringLiteral("xdotool"),
                   {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--pid"), QString::number(process.processId()), QStringLiteral("--name"),
                    u'^' + title + u'$'});
    }
    void startProgram(QProcess& process) const
    {
        process.setWorkingDirectory(folder.path());
        process.setProcessEnvironment(env);
        process.start(folder.path() + u"/zorvik", {});
    }
    quint16 startTool()
    {
        tool.start(QStringLiteral(SCHOOL_SERVER_EXECUTABLE),
                   {QStringLiteral("--folder"), QStringLiteral(SCHOOL_SERVER_SAMPLE),
                    QStringLiteral("--tcp-port"), QStringLiteral("0"), QStringLiteral("--http-port"),
                    QStringLiteral("0"), QStringLiteral("--login"), QStringLiteral("zavuch"),
                    QStringLiteral("--password"), QStringLiteral("demo"), QStringLiteral("--charset"),
                    QStringLiteral("windows-1251")});
        QByteArray printed;
        while (!printed.contains("http ") && tool.waitForReadyRead(10000))
            printed += tool.readAllStandardOutput();
        for (const QByteArray& line : printed.split('\n'))
            if (line.startsWith("tcp "))
                return quint16(line.mid(4).trimmed().toUInt());
        return 0;
    }
    // A fresh copy of the built program folder, set to take its schemes from the tool.
    void prepareFolder(quint16 tcpPort)
    {
        QProcess copy;
        copy.start(QStringLiteral("cp"),
                   {QStringLiteral("-a"), QStringLiteral(ZORVIK_FOLDER "/."), folder.path()});
        QVERIFY(copy.waitForFinished() && copy.exitCode() == 0);
        // Settings and server copies from earlier runs of the build would hide what this run does.
        QFile::remove(folder.path() + u"/data.bcs");
        QDir(folder.path() + u"/server").removeRecursively();
        QVERIFY(QFile::copy(folder.path() + u"/data.000", folder.path() + u"/data.bcs"));
        SettingsStore store(folder.path() + u"/data.bcs");
        const auto set = [&](const char* column, int id, const QString& value) {
            QVERIFY(!store.write(QStringLiteral("Setting"), QString::fromLatin1(column), value,
                                 QString::number(id)));
        };
        set("set_1", 3, QStringLiteral("127.0.0.1"));
        set("set_1", 4, QString::number(tcpPort));
        set("set_1", 7, QStringLiteral("0"));
    }

  private slots:
    void initTestCase()
    {
        for (const char* needed : {"Xvfb", "trayer", "xdotool", "xwininfo"})
            if (!installed(needed))
                QSKIP(qPrintable(QStringLiteral("%1 is not installed (scripts/setup installs it)")
                                     .arg(QLatin1String(needed))));
        xvfb.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(kScreenWidth).arg(kScreenHeight),
                    QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QByteArray number;
        while (!number.contains('\n') && xvfb.waitForReadyRead(20000))
            number += xvfb.readAllStandardOutput();
        QVERIFY2(!number.trimmed().isEmpty(), "Xvfb did not start");
        env.insert(QStringLiteral("DISPLAY"), u':' + QString::fromLatin1(number.trimmed()));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        trayer.setProcessEnvironment(env);
        trayer.start(QStringLiteral("trayer"),
                     {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                      QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("request"),
                      QStringLiteral("--height"), QStringLiteral("32")});
        QVERIFY(trayer.waitForStarted());
        const quint16 tcpPort = startTool();
        QVERIFY(tcpPort != 0);
        prepareFolder(tcpPort);
        startProgram(program);
        QVERIFY(program.waitForStarted());
    }

    void schemesArriveFromTheServer()
    {
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder.path() + u"/server/spisok.ini"), 30000);
        const QStringList served =
            QDir(QStringLiteral(SCHOOL_SERVER_SAMPLE "/zvonok")).entryList(QDir::Files);
        QVERIFY(!served.isEmpty());
        for (const QString& name : served)
            QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(folder.path() + u"/server/" + name), qPrintable(name),
                                      20000);
    }

    // The strip is placed once a second: the first look may come before its first placement.
    void stripAtTheBottomCentre()
    {
        QString window;
        QTRY_VERIFY_WITH_TIMEOUT(!(window = windowOf(program, QStringLiteral("Время"))).isEmpty(), 20000);
        QString geometry;
        const auto placed = [&] {
            geometry =
                run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"),
                                                QStringLiteral("--shell"), window.section(u'\n', 0, 0)});
            const auto at = shellValues(geometry);
            const int centre = at.value(QStringLiteral("X")) + at.value(QStringLiteral("WIDTH")) / 2;
            return at.value(QStringLiteral("WIDTH")) > 0 && qAbs(centre - kScreenWidth / 2) <= 1 &&
                   at.value(QStringLiteral("Y")) + at.value(QStringLiteral("HEIGHT")) == kScreenHeight;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(placed(), qPrintable(geometry), 10000);
    }

    // The program's icon is a window of the program that one of the tray's windows has taken in.
    void iconInTheTray()
    {
        const auto iconInside = [&] {
            const QStringList trayWindows =
                run(QStringLiteral("xdotool"),
                    {QStringLiteral("search"), QStringLiteral("--pid"), QString::number(trayer.processId())})
                    .split(u'\n', Qt::SkipEmptyParts);
            return std::any_of(trayWindows.begin(), trayWindows.end(), [&](const QString& id) {
                return run(QStringLiteral("xwininfo"), {QStringLiteral("-tree"), QStringLiteral("-id"), id})
                    .contains(u"(\"zorvik\" \"zorvik\")");
            });
        };
        QTRY_VERIFY_WITH_TIMEOUT(iconInside(), 20000);
    }

    void screenshot()
    {
        if (!installed("import"))
            QSKIP("import is not installed (Debian package imagemagick): no screenshot");
        // Beside the test, not over the README's picture, which shows more than this run opens.
        const QString file = QCoreApplication::applicationDirPath() + u"/end_to_end.png";
        QDir().mkpath(QFileInfo(file).path());
        // The strip shows its first status after the first tick.
        QTest::qWait(2000);
        QProcess import;
        import.setProcessEnvironment(env);
        import.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
        QVERIFY(import.waitForFinished(30000));
        QCOMPARE(import.exitCode(), 0);
        QFile png(file);
        QVERIFY(png.open(QIODevice::ReadOnly));
        QCOMPARE(png.read(8), QByteArray("\x89PNG\r\n\x1a\n"));
    }

    // A second start from the same folder hands over to the first, which opens its settings; the
    // second ends by itself and never shows a window.
    void secondStartOpensTheSettingsOfTheFirst()
    {
        QProcess second;
        startProgram(second);
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!windowOf(program, QStringLiteral("Зорвик 1\\.0\\.6 \\(51223\\)")).isEmpty(), 20000);
        QCOMPARE(program.state(), QProcess::Running);
    }

    void cleanupTestCase()
    {
        for (QProcess* p : {&program, &tool, &trayer, &xvfb})
            stop(*p);
    }
};

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "test_end_to_end.moc"
