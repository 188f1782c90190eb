#include "app/window_wiring.h"

#include "app/engine_wiring.h"
#include "app/tray_menu.h"
#include "free_rooms/free_rooms_window.h"
#include "messages/message_window.h"
#include "side_panel/side_panel.h"
#include "settings/settings_window.h"
#include "timetable/timetable_window.h"
#include "ui/hidden_window.h"

#include <QSlider>
#include <QTimer>

namespace {
void setStaysOnTop(QWidget* w, bool onTop)
{
    if (!w || w->testAttribute(Qt::WA_WState_Created) == false) {
        if (w)
            w->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        return;
    }
    const bool wasVisible = w->isVisible();
    w->setWindowFlag(Qt::WindowStaysOnTopHint, onTop); // hides the window on some platforms
    if (wasVisible)
        w->show();
}

// A message shows above the windows that are otherwise kept on top.
void makeWayForMessage()
{
    for (QWidget* window : {static_cast<QWidget*>(openTimetableWindow), static_cast<QWidget*>(settingsWindow)})
        if (window && window->isVisible())
            setStaysOnTop(window, false);
}

void keepOnTopAgain()
{
    setStaysOnTop(openTimetableWindow, true);
    setStaysOnTop(settingsWindow, true);
}
} // namespace

void keepWindowsOnTopBesideMessages()
{
    QObject::connect(messageWindow, &MessageWindow::aboutToShow, messageWindow, &makeWayForMessage);
    QObject::connect(messageWindow, &MessageWindow::closing, messageWindow, &keepOnTopAgain);
}

void connectWindows()
{
    QObject::connect(settingsWindow, &SettingsWindow::sidePanelChosen, sidePanel, &QWidget::setVisible);
    QObject::connect(settingsWindow, &SettingsWindow::exitAsked, settingsWindow, &endProgram);
    keepWindowsOnTopBesideMessages();
    QObject::connect(messageWindow->autoCloseTimer, &QTimer::timeout, sidePanel, &SidePanel::resumePlacement);
    QObject::connect(sidePanel, &SidePanel::timetableAsked, sidePanel, &showTimetableWindow);
    QObject::connect(sidePanel, &SidePanel::menuAsked, sidePanel, &showMenuWindow);
    QObject::connect(sidePanel, &SidePanel::settingsAsked, sidePanel, [](bool bellsOnly) {
        if (madeFreeRoomsWindow)
            madeFreeRoomsWindow->hide();
        settingsWindow->openAs(bellsOnly ? 1 : 0);
    });
}

TimetableWindow* timetableWindow()
{
    if (openTimetableWindow)
        return openTimetableWindow;
    new TimetableWindow;
    openTimetableWindow->setColumnWidth(settingsWindow->columnWidthSlider->value());
    openTimetableWindow->setCapacity(settingsWindow->gridCapacity());
    QObject::connect(settingsWindow, &SettingsWindow::columnWidthChosen, openTimetableWindow, &TimetableWindow::setColumnWidth);
    openTimetableWindow->storeSetting = [](SettingCell cell, const QString& value) { return settingsWindow->writeCell(cell, value); };
    showBellStatusOnTimetableWindow();
    releaseWhenHidden(openTimetableWindow);
    return openTimetableWindow;
}
