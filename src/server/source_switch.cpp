// Choosing the source of the bell schemes: the local folder or the school server.
#include "app/shared_state.h"
#include "bells/form1.h"
#include "settings/form3.h"
#include "timetable/form2.h"
#include "ui/second_timer.h"
#include "ui/toggle_switch.h"

#include <QAction>
#include <QListWidget>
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
    Form1->Timer2->stop();
    Timer2->stop();
    ServLockal();
    Pereschet_num_ur();
}

namespace {
// The timetable and the menu exist only on the server: their tray items follow the source.
void enableServerMenuItems(bool on)
{
    for (QAction* item : {mas_popup_men[0], mas_popup_men[1]})
        if (item)
            item->setEnabled(on);
}
} // namespace

void TForm3::ServLockal()
{
    Form1->Timer2->stop();
    Timer2->stop();
    if (Switch == 0) {
        dir_spis = QStringLiteral("server");
        sListView2->clear();
        enableLocalTools(false);
        enableServerMenuItems(true);
        ServerConekt();
    } else {
        tek_spis.clear();
        TCPDis();
        dir_spis = QStringLiteral("local");
        enableLocalTools(true);
        enableServerMenuItems(false);
        LoadSpisok();
    }
    ComboEnabl();
}
