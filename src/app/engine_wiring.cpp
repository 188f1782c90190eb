#include "app/engine_wiring.h"

#include "app/shared_state.h"
#include "bells/bell_engine.h"
#include "status_strip/status_strip.h"
#include "server/server_link.h"
#include "settings/settings_window.h"
#include "timetable/timetable_window.h"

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

void showServerNote(const QString& note)
{
    if (trayIcon)
        trayIcon->setToolTip(note.isEmpty() ? trayHint() : trayHint() + u"\n" + note);
}

// The timetable and the menu exist only on the server: their tray items follow the source.
void followSource(bool local)
{
    settingsWindow->enableLocalTools(local);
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
    QObject::connect(bellEngine, &BellEngine::schemeListLoaded, settingsWindow, &SettingsWindow::showSchemeList);
    QObject::connect(bellEngine, &BellEngine::schemeInForceChanged, settingsWindow, &SettingsWindow::markSchemeInForce);
    QObject::connect(bellEngine, &BellEngine::serverNoteChanged, statusStrip, &showServerNote);
    QObject::connect(serverLink, &ServerLink::sourceChanged, settingsWindow, &followSource);
}
