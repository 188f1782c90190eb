// Choosing the source of the bell schemes: the local folder or the school server.
#include "app/shared_state.h"
#include "bells/bell_engine.h"
#include "server/server_link.h"
#include "settings/form3.h"
#include "settings/server_address.h"
#include "ui/second_timer.h"
#include "ui/toggle_switch.h"

#include <QTimer>

void TForm3::Rectangle21MouseUp(int x)
{
    Switch = x > Rectangle21->width() / 2 ? 1 : 0;
    PologSwitch();
    DejstvSwitch();
}

void TForm3::PologSwitch()
{
    Rectangle21->setKnobX(Switch == 1 ? Rectangle21->width() - ToggleSwitch::kKnobSize - 2 : 2);
}

void TForm3::DejstvSwitch()
{
    if (!writeCell(Cells::localSchemes, QString::number(Switch)))
        return;
    // The server typed in the open window is the one to connect to now, not after it closes.
    if (Switch == 0 && isVisible() && !storeServerAddress(*this))
        return;
    bellEngine->stopTick();
    serverLink->Timer2->stop();
    ServLockal();
    Pereschet_num_ur();
}

void TForm3::ServLockal()
{
    serverLink->ServLockal();
    ComboEnabl();
}
