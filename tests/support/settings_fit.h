#pragma once
#include "app/window_wiring.h"
#include "settings/settings_window.h"
#include "side_panel/side_panel.h"
#include "ui/clickable_image.h"

#include <QGuiApplication>
#include <QScreen>

// The size the settings window takes on this screen: its content's, as far as the available area
// right of the side panel's slid-in edge allows (the window leaves that edge in view).
inline QSize settingsSizeOnScreen()
{
    const SettingsWindow* window = settingsWindow();
    QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    if (sidePanel && sidePanel->isVisible())
        room.setLeft(QGuiApplication::primaryScreen()->geometry().x() + sidePanel->closedLeft +
                     sidePanel->timetableButton->width());
    const QSize frame = window->frameGeometry().size() - window->size();
    return window->sizeHint().boundedTo(room.size() - frame);
}
