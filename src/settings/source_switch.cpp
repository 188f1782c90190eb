// Choosing the source of the bell schemes: the local folder or the school server.
#include "bells/bell_engine.h"
#include "server/server_link.h"
#include "settings/settings_window.h"
#include "settings/server_address.h"
#include "ui/second_timer.h"
#include "ui/toggle_switch.h"

#include <QTimer>

void SettingsWindow::sourceSwitchReleased(int x)
{
    bellEngine->setLocalSource(x > sourceSwitch->width() / 2);
    placeSourceKnob();
    applySourceSwitch();
}

void SettingsWindow::placeSourceKnob()
{
    sourceSwitch->setKnobX(bellEngine->localSource() ? sourceSwitch->width() - ToggleSwitch::kKnobSize - 2 : 2);
}

void SettingsWindow::applySourceSwitch()
{
    if (!writeCell(Cells::localSchemes, QString::number(int(bellEngine->localSource()))))
        return;
    // The server typed in the open window is the one to connect to now, not after it closes.
    if (!bellEngine->localSource() && isVisible() && !storeServerAddress(*this))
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
