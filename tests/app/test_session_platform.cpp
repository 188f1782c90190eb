// The window system asked for in each kind of desktop session.
#include "ui/session_platform.h"

#include <QTest>

class TestSessionPlatform : public QObject {
    Q_OBJECT
private slots:
    void windowSystem_data()
    {
        // Each entry is one NAME=value pair. A null system means that no window system is asked
        // for; "xcb" is expected only where a sign of Wayland and DISPLAY are both present and
        // QT_QPA_PLATFORM is not set.
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<QString>("system");
        QTest::addRow("X11 session") << QStringList{QStringLiteral("DISPLAY=:0"), QStringLiteral("XDG_SESSION_TYPE=x11")} << QString();
        QTest::addRow("Wayland with XWayland")
            << QStringList{QStringLiteral("WAYLAND_DISPLAY=wayland-0"), QStringLiteral("DISPLAY=:0")} << QStringLiteral("xcb");
        QTest::addRow("Wayland told by the session type")
            << QStringList{QStringLiteral("XDG_SESSION_TYPE=wayland"), QStringLiteral("DISPLAY=:1")} << QStringLiteral("xcb");
        QTest::addRow("Wayland without XWayland") << QStringList{QStringLiteral("WAYLAND_DISPLAY=wayland-0")} << QString();
        QTest::addRow("the user's own choice")
            << QStringList{QStringLiteral("WAYLAND_DISPLAY=wayland-0"), QStringLiteral("DISPLAY=:0"), QStringLiteral("QT_QPA_PLATFORM=wayland")} << QString();
        QTest::addRow("no display at all") << QStringList{} << QString();
    }
    void windowSystem()
    {
        QFETCH(QStringList, variables);
        QFETCH(QString, system);
        // Starts out empty rather than from the system's environment, so the session in which the
        // tests run cannot change a result.
        QProcessEnvironment session;
        // Splits at the first equals sign and keeps later ones in the value: "DISPLAY=:0" becomes
        // DISPLAY and ":0".
        for (const QString& variable : variables)
            session.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        QCOMPARE(windowSystemFor(session), system);
    }
};

QTEST_GUILESS_MAIN(TestSessionPlatform)
#include "test_session_platform.moc"
