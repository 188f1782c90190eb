// The tray icon on a real X desktop: an Xvfb display of its own with trayer as the tray, driven
// with real mouse clicks from xdotool. Skips, saying why, where those tools are missing.
#include "messages/message_window.h"
#include "app/window_wiring.h"
#include "side_panel/side_panel.h"
#include "status_strip/status_strip.h"
#include "ui/window_system.h"
#include "settings/settings_window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdlib>

#include "support/tray.h"
#include "support/settings_fit.h"
#include "support/running_program.h"

namespace {
bool installed(const char* program) { return !QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty(); }

// An X display on a free number with a tray in it, both stopped when the object goes.
class DesktopWithTray {
public:
    DesktopWithTray()
    {
        if (!installed("Xvfb")) {
            problem_ = QStringLiteral("Xvfb is not installed (Debian package xvfb)");
            return;
        }
        if (!installed("trayer")) {
            problem_ = QStringLiteral("trayer is not installed (Debian package trayer)");
            return;
        }
        // Xvfb picks a free display itself and writes its number to the given descriptor.
        xvfb_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                            QStringLiteral("0"), QStringLiteral("1024x768x24"),
                                            QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QByteArray number;
        while (!number.contains('\n') && xvfb_.waitForReadyRead(20000))
            number += xvfb_.readAllStandardOutput();
        if (number.trimmed().isEmpty()) {
            problem_ = u"Xvfb did not start: " + QString::fromLocal8Bit(xvfb_.readAllStandardError());
            return;
        }
        display_ = ':' + number.trimmed();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display_));
        trayer_.setProcessEnvironment(env);
        trayer_.start(QStringLiteral("trayer"), {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                                                QStringLiteral("right"), QStringLiteral("--widthtype"),
                                                QStringLiteral("request"), QStringLiteral("--height"), QStringLiteral("32")});
        if (!trayer_.waitForStarted())
            problem_ = u"trayer did not start: " + trayer_.errorString();
    }
    ~DesktopWithTray()
    {
        for (QProcess* p : {&trayer_, &xvfb_}) {
            if (p->state() == QProcess::NotRunning)
                continue;
            p->terminate();
            if (!p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished();
            }
        }
    }
    QString problem() const { return problem_; }
    QByteArray display() const { return display_; }
    void setProblem(const QString& problem) { problem_ = problem; }

private:
    QProcess xvfb_;
    QProcess trayer_;
    QByteArray display_;
    QString problem_;
};

// Real input through the X server, as a user's mouse and keyboard give it.
bool xdotool(const QStringList& arguments) { return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0; }

bool clickAt(QPoint at, int button, int repeat = 1)
{
    return xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                    QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(repeat), QStringLiteral("--delay"),
                    QStringLiteral("80"), QString::number(button)});
}

QPoint iconCentre() { return tray()->icon()->geometry().center(); }

// A window of its own that owns the selection a compositing manager owns while it runs.
xcb_window_t takeCompositorSelection(xcb_connection_t* connection)
{
    const QByteArray name = QByteArrayLiteral("_NET_WM_CM_S0");
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()), nullptr);
    const xcb_window_t window = xcb_generate_id(connection);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_set_selection_owner(connection, window, atom ? atom->atom : XCB_ATOM_NONE, XCB_CURRENT_TIME);
    std::free(atom);
    xcb_flush(connection);
    return window;
}
} // namespace

class TestTrayOnDesktop : public QObject {
    Q_OBJECT
    QString problem_;
    RunningProgram program;

public:
    explicit TestTrayOnDesktop(QString problem) : problem_(std::move(problem)) {}

private slots:
    void initTestCase()
    {
        if (!problem_.isEmpty())
            QSKIP(qPrintable(problem_));
        if (!installed("xdotool"))
            QSKIP("xdotool is not installed (Debian package xdotool)");
        program.start();
    }

    void theIconSitsInTheTray()
    {
        QVERIFY(QSystemTrayIcon::isSystemTrayAvailable());
        QVERIFY(tray()->icon()->isVisible());
        QTRY_VERIFY(!tray()->icon()->geometry().isEmpty());
        // With a tray there is nothing to explain.
        QTest::qWait(100);
        QVERIFY(messageWindow->isHidden());
    }

    // The program asks the X server whether a compositing manager runs: one does while a window
    // owns the selection _NET_WM_CM_S0, as this test's own window does for a while. The strip and
    // the side panel follow at the next placement tick.
    void compositorIsAskedOfTheXServer()
    {
        xcb_connection_t* connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        QVERIFY(!compositorRuns());
        const xcb_window_t owner = takeCompositorSelection(connection);
        QVERIFY(compositorRuns());
        sidePanel->placementTick();
        QVERIFY(statusStrip->composited() && sidePanel->composited());
        xcb_destroy_window(connection, owner);
        xcb_flush(connection);
        QVERIFY(!compositorRuns());
        sidePanel->placementTick();
        QVERIFY(!statusStrip->composited() && !sidePanel->composited());
    }

    // The right button opens the menu; the placement tick stays paused while it is open, also
    // past the message window's once-a-second re-enabling, and runs again when it closes.
    void rightClickOpensTheMenu()
    {
        QVERIFY(clickAt(iconCentre(), 3));
        QTRY_VERIFY(tray()->menu()->isVisible());
        QVERIFY(tray()->isOpen());
        QVERIFY(!sidePanel->placementTimer->isActive());
        QSignalSpy secondTick(messageWindow->autoCloseTimer, &QTimer::timeout);
        QVERIFY(secondTick.wait(3000));
        QVERIFY(!sidePanel->placementTimer->isActive());
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
        QTRY_VERIFY(tray()->menu()->isHidden());
        QVERIFY(!tray()->isOpen());
        QVERIFY(sidePanel->placementTimer->isActive());
    }

    void doubleClickOpensTheSettings()
    {
        QVERIFY(settingsWindow()->isHidden());
        QVERIFY(clickAt(iconCentre(), 1, 2));
        QTRY_VERIFY(settingsWindow()->isVisible());
        QCOMPARE(settingsWindow()->size(), settingsSizeOnScreen());
        QVERIFY(settingsWindow()->generalArea->isVisible());
    }

    // "Выход", chosen with the mouse while the settings window is open, ends the program without
    // closing that window: the address typed into it is not stored.
    void exitFromTheMenu()
    {
        QVERIFY(settingsWindow()->isVisible());
        settingsWindow()->serverAddressEdit->setText(QStringLiteral("10.0.0.9"));
        QAction* exitItem = tray()->exitItem();
        QCOMPARE(exitItem->text(), QStringLiteral("Выход"));
        int step = 0;
        QTimer user;
        connect(&user, &QTimer::timeout, this, [&] {
            if (step == 0 && clickAt(iconCentre(), 3))
                step = 1;
            else if (step == 1 && tray()->menu()->isVisible()) {
                step = 2;
                clickAt(tray()->menu()->mapToGlobal(tray()->menu()->actionGeometry(exitItem).center()), 1);
            }
        });
        user.start(100);
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, this, [] { QCoreApplication::exit(1); });
        watchdog.start(60000);
        QCOMPARE(QApplication::exec(), 0);
        QCOMPARE(step, 2);
        QVERIFY(settingsWindow()->isVisible());
        QCOMPARE(program.cell("set_1", 3), QString());
    }
};

int main(int argc, char* argv[])
{
    DesktopWithTray desktop;
    if (desktop.problem().isEmpty()) {
        qputenv("DISPLAY", desktop.display());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    if (desktop.problem().isEmpty() && !QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 20000))
        desktop.setProblem(QStringLiteral("trayer offered no tray on the Xvfb display"));
    TestTrayOnDesktop test(desktop.problem());
    return QTest::qExec(&test, argc, argv);
}

#include "test_tray_on_desktop.moc"
