#include "app/startup.h"

#include "app/engine_wiring.h"
#include "messages/message_window.h"
#include "app/instance_requests.h"
#include "app/paths.h"
#include "app/sound_check_runner.h"
#include "app/settings_wiring.h"
#include "ui/program_folder.h"
#include "app/window_wiring.h"
#include "bells/bell_engine.h"
#include "status_strip/status_strip.h"
#include "side_panel/side_panel.h"
#include "app/tray_menu.h"
#include "settings/autostart.h"
#include "server/server_link.h"
#include "ui/atomic_file.h"
#include "ui/hidden_window.h"
#include "ui/single_instance.h"
#include "ui/window_system.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <cstdio>

namespace {
TrayMenu* createStatusWindow()
{
    useProgramFolder(programFolderOfThisRun());
    new ServerLink(*new BellEngine);
    auto* strip = new StatusStrip;
    strip->move(-strip->width(), -strip->height());
    return new TrayMenu(strip);
}
// The tray tells the server's note and the sound check's finding; the timetable and the menu
// exist only on the server, and so do their items.
void showBellsInTray(TrayMenu& tray)
{
    QObject::connect(bellEngine, &BellEngine::serverNoteChanged, &tray, &TrayMenu::setServerNote);
    QObject::connect(serverLink, &ServerLink::sourceChanged, &tray, [&tray](bool local) { tray.enableServerItems(!local); });
    auto* soundCheck = new SoundCheckRunner(programFolder(), [] { return bellEngine->options(); }, bellEngine);
    for (const auto changed : {&BellEngine::schemeListLoaded, &BellEngine::schemeInForceChanged})
        QObject::connect(bellEngine, changed, soundCheck, &SoundCheckRunner::runSoon);
    QObject::connect(soundCheck, &SoundCheckRunner::summaryChanged, &tray, [&tray](const QString& summary) {
        tray.setSoundCheckSummary(summary);
        if (sidePanel)
            sidePanel->setToolTip(summary);
    });
    soundCheck->runSoon();
}
} // namespace

void removeSchemeSaveLeftovers()
{
    for (const char16_t* folder : {u"local", u"server"})
        removeSaveLeftovers(programFolder() + u'/' + QString::fromUtf16(folder), QStringLiteral(".ini"));
}

void runStartupStep()
{
    messageWindow->errorMark->setVisible(false);
    // The guard is held by now: no other instance can be in the middle of a save.
    removeSchemeSaveLeftovers();
    BellOptions options = bellEngine->options();
    loadVoiceLists(options);
    bellEngine->setOptions(options);
    startSettings();
    readMusicListSoon();
}

void readMusicListSoon()
{
    QTimer::singleShot(0, bellEngine, [] { bellEngine->readMusicList(); });
}

void createWindows()
{
    TrayMenu* tray = createStatusWindow();
    QObject::connect(tray, &TrayMenu::openChanged, new SidePanel, &SidePanel::setTrayMenuOpen);
    statusStrip->hide(); // until the first placement tick puts it on the screen's bottom edge
    new MessageWindow;
    showBellsOnWindows();
    showBellsInTray(*tray);
    connectWindows();
    runStartupStep();
    // After what the start told: where to find the settings when the desktop has no tray.
    QTimer::singleShot(0, tray, &TrayMenu::tellWhereTheSettingsAreWithoutTray);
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
    preferXWayland();
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    createWindows();
    QObject::connect(&guard, &SingleInstance::requestArrived, &app, &runRequest);
    guard.listen();
    if (!words.isEmpty())
        QTimer::singleShot(0, &app, [words] { runRequest(words); });
    return app.exec();
}
