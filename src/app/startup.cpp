#include "app/startup.h"

#include "app/engine_wiring.h"
#include "messages/message_window.h"
#include "app/instance_requests.h"
#include "app/paths.h"
#include "app/settings_wiring.h"
#include "app/shared_state.h"
#include "bells/bell_engine.h"
#include "status_strip/status_strip.h"
#include "side_panel/side_panel.h"
#include "desktop/tray_menu.h"
#include "settings/autostart.h"
#include "server/server_link.h"
#include "ui/atomic_file.h"
#include "ui/hidden_window.h"
#include "ui/single_instance.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <cstdio>

namespace {
bool startupDone = false;

void createStatusWindow()
{
    programDir = programFolderOfThisRun();
    autostartDir = startupFolder();
    new ServerLink(*new BellEngine);
    auto* form1 = new StatusStrip;
    form1->move(-form1->width(), -form1->height());
    createTrayIcon();
    bellSoon = 0;
    adoptNextStatus = 1;
    lastStatus = 0;
}
} // namespace

bool startupStepDone() { return startupDone; }

void removeSchemeSaveLeftovers()
{
    for (const char16_t* folder : {u"local", u"server"})
        removeSaveLeftovers(programDir + u'/' + QString::fromUtf16(folder), QStringLiteral(".ini"));
}

void runStartupStep()
{
    messageWindow->errorMark->setVisible(false);
    // The guard is held by now: no other instance can be in the middle of a save.
    removeSchemeSaveLeftovers();
    BellOptions options = bellEngine->options();
    loadVoiceLists(options);
    bellEngine->setOptions(options);
    userChangesBoxes = 1; // the timetable's boxes answer the user from the start
    startSettings();
    readMusicListSoon();
    startupDone = true;
}

void readMusicListSoon()
{
    QTimer::singleShot(0, bellEngine, [] {
        BellOptions options = bellEngine->options();
        loadMusicList(options);
        bellEngine->setOptions(options);
    });
}

void createWindows()
{
    createStatusWindow();
    schemeToSelect.clear();
    new SidePanel;
    new MessageWindow;
    showBellsOnWindows();
    runStartupStep();
    // Opened now and then; the strip and the side panel stay on the screen. The settings window
    // is made at its first opening.
    releaseWhenHidden(messageWindow);
}

int runDesktop(int argc, char* argv[])
{
    QStringList words;
    for (int i = 1; i < argc; ++i)
        words.append(QString::fromLocal8Bit(argv[i]));
    if (!isRequest(words)) {
        std::fprintf(stderr, "Непонятный запрос: %s\n%s", qPrintable(words.join(u' ')), qPrintable(requestUsage()));
        return 2;
    }
    // The guard comes before any window, so that a start which hands over never shows an icon.
    if (refusedWithoutGuard())
        return 1;
    SingleInstance guard(QString::fromUtf16(kInstanceName));
    if (!guard.isFirst()) {
        if (const int code = handOver(guard, words); code >= 0)
            return code;
    }
    if (const int code = exitCodeWithoutInstance(words); code >= 0) {
        std::fprintf(stderr, "Зорвик не запущен.\n");
        return code;
    }
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    createWindows();
    QObject::connect(&guard, &SingleInstance::requestArrived, &app, &runRequest);
    guard.listen();
    if (!words.isEmpty())
        QTimer::singleShot(0, &app, [words] { runRequest(words); });
    return app.exec();
}
