// Choosing the source of the bell schemes: the local folder or the school server.
#include "app/shared_state.h"
#include "bells/form1.h"
#include "settings/form3.h"
#include "timetable/form2.h"
#include "ui/second_timer.h"
#include "ui/toggle_switch.h"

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

void TForm3::ServLockal()
{
    Form1->Timer2->stop();
    Timer2->stop();
    if (Switch == 0) {
        dir_spis = QStringLiteral("server");
        sListView2->clear();
        ServerConekt();
    } else {
        tek_spis.clear();
        dir_spis = QStringLiteral("local");
        LoadSpisok();
    }
}

void TForm3::ServerConekt()
{
    // The conversation with the school server is not built yet: the list stays empty, and the
    // status window says why.
    Form1->hideArrows();
    Form1->Label1->setText(ip_serv.isEmpty() || port_serv.isEmpty()
                               ? QStringLiteral("Не указаны данные сервера\r\nПроверьте настройки")
                               : QStringLiteral("Ожидание подключения ...\r\nПроверьте настройки"));
    Form2->Rectangle3->Tag = 0;
}
