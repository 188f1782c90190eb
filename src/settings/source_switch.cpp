// Choosing the source of the bell schemes: the local folder or the school server.
#include "bells/bell_engine.h"
#include "server/server_link.h"
#include "settings/program_settings.h"
#include "settings/settings_window.h"
#include "settings/server_address.h"
#include "ui/second_timer.h"
#include "ui/toggle_switch.h"

#include <QTimer>

void SettingsWindow::sourceSwitchReleased(int x)
{
    const bool stored = store(Cells::localSchemes, onOff(x > sourceSwitch->width() / 2));
    placeSourceKnob();
    if (stored)
        applySourceSwitch();
}

void SettingsWindow::placeSourceKnob()
{
    sourceSwitch->setKnobX(settings_.isOn(Cells::localSchemes) ? sourceSwitch->width() - ToggleSwitch::kKnobSize - 2 : 2);
}

void SettingsWindow::applySourceSwitch()
{
    // The server typed in the open window is the one to connect to now, not after it closes.
    if (!settings_.isOn(Cells::localSchemes) && isVisible() && !storeServerAddress(*this))
        return;
    bellEngine->stopTick();
    serverLink->refreshTimer->stop();
    switchSource();
    numberLessons();
}

void SettingsWindow::switchSource()
{
    serverLink->switchSource();
    enableTimeBoxes();
}
