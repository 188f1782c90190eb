#include "app/startup.h"

#include "app/engine_wiring.h"
#include "messages/message_window.h"
#include "app/instance_requests.h"
#include "app/paths.h"
#include "app/shared_state.h"
#include "ui/program_folder.h"
#include "app/window_wiring.h"
#include "bells/bell_engine.h"
#include "status_strip/status_strip.h"
#include "side_panel/side_panel.h"
#include "app/tray_menu.h"
#include "settings/autostart.h"
#include "server/server_link.h"
#include "settings/settings_window.h"
#include "ui/atomic_file.h"
#include "ui/file_listing.h"
#include "ui/hidden_window.h"
#include "ui/single_instance.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <initializer_list>

namespace {
bool startupDone = false;

void fillSoundList(const QStringList& files, QComboBox* combo)
{
    combo->clear();
    for (const QString& line : files)
        combo->addItem(withoutTrailingSlash(line));
}

TrayMenu* createStatusWindow()
{
    useProgramFolder(programFolderOfThisRun());
    new ServerLink(*new BellEngine);
    auto* strip = new StatusStrip;
    strip->move(-strip->width(), -strip->height());
    return new TrayMenu(strip);
}
} // namespace

bool startupStepDone() { return startupDone; }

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
    // Filling a box selects its first item: nothing of that may be stored.
    userChangesBoxes = 0;
    BellOptions options = bellEngine->options();
    loadVoiceLists(options);
    bellEngine->setOptions(options);
    const auto& voices = options.voiceFiles;
    fillSoundList(voices[0], settingsWindow->startFileCombo);
    fillSoundList(voices[1], settingsWindow->breakFileCombo);
    fillSoundList(voices[2], settingsWindow->endFileCombo);
    for (QComboBox* combo : {settingsWindow->startFileCombo, settingsWindow->breakFileCombo, settingsWindow->endFileCombo})
        if (combo->count() > 0)
            combo->setCurrentIndex(0);
    userChangesBoxes = 1;
    settingsWindow->showStoredSettings();
    readMusicListSoon();
    startupDone = true;
}

void readMusicListSoon()
{
    QTimer::singleShot(0, bellEngine, [] { bellEngine->readMusicList(); });
}

void createWindows()
{
    TrayMenu* tray = createStatusWindow();
    new SettingsWindow;
    QObject::connect(tray, &TrayMenu::openChanged, new SidePanel, &SidePanel::setTrayMenuOpen);
    new MessageWindow;
    showBellsOnWindows(*tray);
    connectWindows();
    runStartupStep();
    // The windows that are opened now and then; the strip and the side panel stay on the screen.
    for (QWidget* window : std::initializer_list<QWidget*>{settingsWindow, messageWindow})
        releaseWhenHidden(window);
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
