/*
 * Connects the program's windows to one another and makes the settings and timetable windows on
 * demand. The side panel's placing signal drives placeWindows(), which sets the strip's position
 * and the stacking order of what is on the screen. The message window's signals take the two large
 * windows off the top and put them back. settingsWindow() and timetableWindow() return the
 * existing window or build one, connect it and bring it up to the current state, so callers should
 * go through them rather than construct a window themselves.
 */
#include "app/window_wiring.h"

#include "app/engine_wiring.h"
#include "app/settings_wiring.h"
#include "app/tray_menu.h"
#include "bells/bell_engine.h"
#include "free_rooms/free_rooms_window.h"
#include "messages/message_window.h"
#include "server/server_link.h"
#include "settings/program_settings.h"
#include "side_panel/side_panel.h"
#include "status_strip/status_strip.h"
#include "settings/settings_window.h"
#include "timetable/timetable_window.h"
#include "ui/hidden_window.h"
#include "ui/screen.h"
#include "ui/window_system.h"

#include <QLabel>
#include <QTimer>
#include <cmath>

namespace {
void setStaysOnTop(QWidget* w, bool onTop)
{
    // A null window is accepted, since both large windows may not have been made yet. Where no
    // native window exists, recording the flag is enough and there is nothing to show again.
    if (!w || w->testAttribute(Qt::WA_WState_Created) == false) {
        if (w)
            w->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        return;
    }
    // Must be read before the flag changes, because afterwards the window may already be hidden
    // and would not be shown again.
    const bool wasVisible = w->isVisible();
    w->setWindowFlag(Qt::WindowStaysOnTopHint, onTop); // hides the window on some platforms
    if (wasVisible)
        w->show();
}

// Halves go to the even neighbour, as the placement has always rounded.
int roundHalfEven(double value) { return int(std::nearbyint(value)); }

// At every placement tick: the strip at the bottom of the screen, shown while no window is open
// that shows the status itself, above it the side panel, then the timetable and any message.
void placeWindows()
{
    const QRect screen = screenGeometry();
    const int top = screen.height() - statusStrip->height();
    // Both halves are rounded on their own: a screen 1365 wide gives 682.5, rounded to 682, and a
    // strip 400 wide then starts at 482.
    const int left = roundHalfEven(screen.width() / 2.0) - roundHalfEven(statusStrip->width() / 2.0);
    // The position was worked out relative to the screen, whose own corner need not be at 0, 0.
    statusStrip->move(screen.x() + left, screen.y() + top);
    // Each raise() puts its window above those raised before it, so the order of these calls is
    // the stacking order, with the message last.
    statusStrip->raise();
    sidePanel->raise();
    // A compositor may start or stop while the program runs.
    const bool composited = compositorRuns();
    statusStrip->setComposited(composited);
    sidePanel->setComposited(composited);
    const bool show = !isSettingsWindowOpen() && !isTimetableWindowOpen() && bellEngine->options().statusWindow;
    statusStrip->setVisible(show);
    if (isTimetableWindowOpen())
        openTimetableWindow->raise();
    // A message is answered first: nothing of the program may cover it.
    if (messageWindow->isVisible())
        messageWindow->raise();
}

// A message shows above the windows that are otherwise kept on top.
void makeWayForMessage()
{
    // A hidden window keeps its flag, as it cannot cover the message.
    for (QWidget* window : {static_cast<QWidget*>(openTimetableWindow), static_cast<QWidget*>(openSettingsWindow)})
        if (window && window->isVisible())
            setStaysOnTop(window, false);
}

void keepOnTopAgain()
{
    // Both are restored without asking which was lowered: setStaysOnTop() skips a window not made
    // yet and leaves a hidden one hidden.
    setStaysOnTop(openTimetableWindow, true);
    setStaysOnTop(openSettingsWindow, true);
}
} // namespace

void keepWindowsOnTopBesideMessages()
{
    QObject::connect(messageWindow, &MessageWindow::aboutToShow, messageWindow, &makeWayForMessage);
    QObject::connect(messageWindow, &MessageWindow::closing, messageWindow, &keepOnTopAgain);
}

void connectWindows()
{
    keepWindowsOnTopBesideMessages();
    QObject::connect(messageWindow->autoCloseTimer, &QTimer::timeout, sidePanel, &SidePanel::resumePlacement);
    QObject::connect(sidePanel, &SidePanel::placing, sidePanel, &placeWindows);
    QObject::connect(sidePanel, &SidePanel::timetableAsked, sidePanel, &showTimetableWindow);
    QObject::connect(sidePanel, &SidePanel::menuAsked, sidePanel, &showMenuWindow);
    QObject::connect(sidePanel, &SidePanel::settingsAsked, sidePanel, [](bool bellsOnly) {
        if (madeFreeRoomsWindow)
            madeFreeRoomsWindow->hide();
        // The panel can ask for the bells' part alone, passed as 1; 0 is the full window that the
        // tray opens too.
        settingsWindow()->openAs(bellsOnly ? 1 : 0);
    });
}

// Each connection made here has the window as sender or receiver, so it ends with the window, and
// one made later does not get its signals twice.
SettingsWindow* settingsWindow()
{
    if (openSettingsWindow)
        return openSettingsWindow;
    auto* window = new SettingsWindow(programSettings(), bellEngine->options().voiceFiles);
    QObject::connect(bellEngine, &BellEngine::schemeListLoaded, window, &SettingsWindow::showSchemeList);
    QObject::connect(bellEngine, &BellEngine::schemeInForceChanged, window, &SettingsWindow::markSchemeInForce);
    QObject::connect(serverLink, &ServerLink::sourceChanged, window, &SettingsWindow::enableLocalTools);
    QObject::connect(window, &SettingsWindow::exitAsked, window, &endProgram);
    // The side panel's slid-in edge, which a window filling the screen leaves in view.
    window->coveredLeftEdge = [] {
        // The smallest int stands for no edge at all, since no window can lie further left.
        if (!sidePanel || !sidePanel->isVisible())
            return std::numeric_limits<int>::min();
        // With a screen starting at 1920, a closedLeft of -100 and a button 130 wide, the edge is
        // at 1950.
        return screenGeometry().x() + sidePanel->closedLeft + sidePanel->timetableButton->width();
    };
    QObject::connect(window, &SettingsWindow::aboutToOpen, window, [] {
        if (openTimetableWindow)
            openTimetableWindow->hide();
    });
    QObject::connect(window, &SettingsWindow::statusToShowAgain, statusStrip, [](bool withArrows) {
        if (!withArrows)
            statusStrip->hideArrows();
        statusStrip->statusText->show();
    });
    QObject::connect(window, &SettingsWindow::schemeListEmptied, statusStrip, [] {
        statusStrip->hideArrows();
        statusStrip->statusText->hide();
    });
    // The signals connected above tell of later changes only, so the present list and source are
    // handed over once here.
    window->showSchemeList();
    window->enableLocalTools(bellEngine->localSource());
    releaseWhenHidden(window);
    return window;
}

TimetableWindow* timetableWindow()
{
    if (openTimetableWindow)
        return openTimetableWindow;
    // The result is not kept: the following lines count on the new window being in
    // openTimetableWindow once it is constructed.
    new TimetableWindow;
    openTimetableWindow->setColumnWidth(programSettings().number(Cells::columnWidth));
    openTimetableWindow->setCapacity({programSettings().number(Cells::classCapacity), programSettings().number(Cells::lessonCapacity)});
    // The window stores its settings through this function and gets back what set() returns.
    openTimetableWindow->storeSetting = [](SettingCell cell, const QString& value) {
        return programSettings().set(cell, value);
    };
    showBellStatusOnTimetableWindow();
    releaseWhenHidden(openTimetableWindow);
    return openTimetableWindow;
}
