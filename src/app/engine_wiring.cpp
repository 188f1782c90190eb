#include "app/engine_wiring.h"

#include "app/settings_wiring.h"
#include "app/sound_check_runner.h"
#include "side_panel/side_panel.h"
#include "bells/bell_engine.h"
#include "status_strip/status_strip.h"
#include "server/server_link.h"
#include "settings/program_settings.h"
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
    if (!isSettingsWindowOpen() && !isTimetableWindowOpen() && bellEngine->options().statusWindow)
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

// The strip's arrows switch between the schemes of the list: without one they go.
void showSchemeListOnStrip()
{
    if (bellEngine->schemeNames().isEmpty())
        statusStrip->hideArrows();
    else
        statusStrip->applyTextColour(programSettings().isOn(Cells::whiteText));
}
} // namespace

void showBellStatusOnTimetableWindow()
{
    if (!openTimetableWindow)
        return;
    openTimetableWindow->statusPlaque->tag = timetableStatusKnown ? 1 : 0;
    openTimetableWindow->setStatusText(timetableStatus);
}

void showBellsOnWindows()
{
    QObject::connect(bellEngine, &BellEngine::statusShown, statusStrip, &showStatus);
    QObject::connect(bellEngine, &BellEngine::emptyDayShown, statusStrip, &showEmptyDay);
    QObject::connect(bellEngine, &BellEngine::listMessageShown, statusStrip, &showListMessage);
    QObject::connect(bellEngine, &BellEngine::schemeListLoaded, statusStrip, &showSchemeListOnStrip);
    restoreLoweredStreams();
}
