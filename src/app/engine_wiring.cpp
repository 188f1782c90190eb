#include "app/engine_wiring.h"

#include "app/settings_wiring.h"
#include "app/shared_state.h"
#include "app/sound_check_runner.h"
#include "side_panel/side_panel.h"
#include "bells/bell_engine.h"
#include "status_strip/status_strip.h"
#include "server/server_link.h"
#include "settings/program_settings.h"
#include "settings/settings_window.h"
#include "timetable/timetable_window.h"
#include "ui/sound_module.h"

#include <QAction>
#include <QSystemTrayIcon>

namespace {
const QString& trayHint()
{
    static const QString hint = QStringLiteral("Зорвик \"Ведалия\"");
    return hint;
}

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

// The tray hint's lines below the program's name: the server's note and the sound check's finding.
QString serverNote;
QString soundCheckSummary;

void showTrayHint()
{
    QString hint = trayHint();
    for (const QString& line : {serverNote, soundCheckSummary})
        if (!line.isEmpty())
            hint += u"\n" + line;
    if (trayIcon)
        trayIcon->setToolTip(hint);
}

void showServerNote(const QString& note)
{
    serverNote = note;
    showTrayHint();
}

void showSoundCheck(const QString& summary)
{
    soundCheckSummary = summary;
    showTrayHint();
    if (sidePanel)
        sidePanel->setToolTip(summary);
}

// The strip's arrows switch between the schemes of the list: without one they go.
void showSchemeListOnStrip()
{
    if (bellEngine->schemeNames().isEmpty())
        statusStrip->hideArrows();
    else
        statusStrip->applyTextColour(programSettings().isOn(Cells::whiteText));
}

// The timetable and the menu exist only on the server: their tray items follow the source.
void followSource(bool local)
{
    for (QAction* item : {trayActions[0], trayActions[1]})
        if (item)
            item->setEnabled(!local);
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
    QObject::connect(bellEngine, &BellEngine::serverNoteChanged, statusStrip, &showServerNote);
    QObject::connect(serverLink, &ServerLink::sourceChanged, statusStrip, &followSource);
    auto* soundCheck = new SoundCheckRunner(programDir, [] { return bellEngine->options(); }, bellEngine);
    for (const auto changed : {&BellEngine::schemeListLoaded, &BellEngine::schemeInForceChanged})
        QObject::connect(bellEngine, changed, soundCheck, &SoundCheckRunner::runSoon);
    QObject::connect(soundCheck, &SoundCheckRunner::summaryChanged, soundCheck, &showSoundCheck);
    soundCheck->runSoon();
    restoreLoweredStreams();
}
