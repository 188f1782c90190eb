#include "app/window_wiring.h"

#include "app/engine_wiring.h"
#include "side_panel/side_panel.h"
#include "settings/settings_window.h"
#include "timetable/timetable_window.h"
#include "ui/hidden_window.h"

#include <QSlider>

void connectWindows()
{
    QObject::connect(settingsWindow, &SettingsWindow::sidePanelChosen, sidePanel, &QWidget::setVisible);
}

TimetableWindow* timetableWindow()
{
    if (openTimetableWindow)
        return openTimetableWindow;
    new TimetableWindow;
    openTimetableWindow->setColumnWidth(settingsWindow->columnWidthSlider->value());
    QObject::connect(settingsWindow, &SettingsWindow::columnWidthChosen, openTimetableWindow, &TimetableWindow::setColumnWidth);
    openTimetableWindow->storeSetting = [](SettingCell cell, const QString& value) { return settingsWindow->writeCell(cell, value); };
    showBellStatusOnTimetableWindow();
    releaseWhenHidden(openTimetableWindow);
    return openTimetableWindow;
}
