#include "app/engine_wiring.h"

#include "app/tray_menu.h"
#include "app/sound_check_runner.h"
#include "side_panel/side_panel.h"
#include "bells/bell_engine.h"
#include "status_strip/status_strip.h"
#include "server/server_link.h"
#include "settings/settings_window.h"
#include "timetable/timetable_window.h"
#include "ui/program_folder.h"
#include "ui/sound_module.h"

namespace {
// The timetable window's status line, kept here until that window is first opened.
QString timetableStatus;
bool timetableStatusKnown = false;

// The status window shows itself while neither the settings nor the timetable window is open.
void applyShowRule()
{
    if (settingsWindow->isHidden() && !isTimetableWindowOpen() && bellEngine->options().statusWindow)
        statusStrip->show();
}

void showStatus(const QString& text)
{
    timetableStatus = text;
    timetableStatusKnown = true;
    applyShowRule();
    statusStrip->showStatus(text);
    showBellStatusOnTimetableWindow();
}

void showEmptyDay(const QString& text)
{
    timetableStatusKnown = true;
    statusStrip->showStatus(text);
    showBellStatusOnTimetableWindow();
}

// A message in place of the status; with no list there is nothing to switch to.
void showListMessage(const QString& text)
{
    if (bellEngine->schemeNames().isEmpty())
        statusStrip->hideArrows();
    statusStrip->statusText->setText(text);
    statusStrip->statusText->show();
    timetableStatusKnown = false;
    showBellStatusOnTimetableWindow();
}
} // namespace

void showBellStatusOnTimetableWindow()
{
    if (!openTimetableWindow)
        return;
    openTimetableWindow->statusPlaque->tag = timetableStatusKnown ? 1 : 0;
    openTimetableWindow->setStatusText(timetableStatus);
}

void showBellsOnWindows(TrayMenu& tray)
{
    QObject::connect(bellEngine, &BellEngine::statusShown, statusStrip, &showStatus);
    QObject::connect(bellEngine, &BellEngine::emptyDayShown, statusStrip, &showEmptyDay);
    QObject::connect(bellEngine, &BellEngine::listMessageShown, statusStrip, &showListMessage);
    QObject::connect(bellEngine, &BellEngine::schemeListLoaded, settingsWindow, &SettingsWindow::showSchemeList);
    QObject::connect(bellEngine, &BellEngine::schemeInForceChanged, settingsWindow, &SettingsWindow::markSchemeInForce);
    QObject::connect(bellEngine, &BellEngine::serverNoteChanged, &tray, &TrayMenu::setServerNote);
    // The timetable and the menu exist only on the server: their tray items follow the source.
    QObject::connect(serverLink, &ServerLink::sourceChanged, &tray, [&tray](bool local) {
        settingsWindow->enableLocalTools(local);
        tray.enableServerItems(!local);
    });
    auto* soundCheck = new SoundCheckRunner(programFolder(), [] { return bellEngine->options(); }, bellEngine);
    for (const auto changed : {&BellEngine::schemeListLoaded, &BellEngine::schemeInForceChanged})
        QObject::connect(bellEngine, changed, soundCheck, &SoundCheckRunner::runSoon);
    QObject::connect(soundCheck, &SoundCheckRunner::summaryChanged, &tray, [&tray](const QString& summary) {
        tray.setSoundCheckSummary(summary);
        if (sidePanel)
            sidePanel->setToolTip(summary);
    });
    soundCheck->runSoon();
    restoreLoweredStreams();
}
