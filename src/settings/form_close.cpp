// Closing the settings window: the server address is stored and the chosen scheme runs.
#include "app/shared_state.h"
#include "bells/bell_engine.h"
#include "bells/form1.h"
#include "server/server_link.h"
#include "settings/form3.h"
#include "settings/server_address.h"
#include "ui/second_timer.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

bool storeServerAddress(TForm3& form)
{
    if (form.sEdit2->text() != ip_serv || form.sEdit3->text() != port_serv) {
        if (!form.writeCell(Cells::serverAddress, form.sEdit2->text()))
            return false;
        ip_serv = form.sEdit2->text();
        if (!form.writeCell(Cells::serverPort, form.sEdit3->text()))
            return false;
        port_serv = form.sEdit3->text();
    }
    return true;
}

void TForm3::FormClose()
{
    if (sGroupBox2->isHidden())
        return; // the bells-only form changes nothing
    if (!storeServerAddress(*this))
        return;
    bellEngine->stopTick();
    serverLink->Timer2->stop();
    QString chosen;
    if (sListView2->count() > 0) {
        // Without a selection the running scheme stays the one in force.
        const int row = sListView2->currentRow() >= 0 ? sListView2->currentRow() : shem_num - 1;
        const int valid = bellEngine->schemeToRun(std::clamp(row, 0, sListView2->count() - 1));
        chosen = sListView2->item(valid)->text();
        shem_num = valid + 1;
        bellEngine->putSchemeInForce(chosen);
        Form1->Label1->show();
    } else {
        Form1->hideArrows();
        // From the server the server link says why there is no list: waiting, a download under
        // way, an error; it is asked again below.
        if (Switch == 1)
            bellEngine->showListMessage(QStringLiteral("Список звонков пуст"));
        Form1->Label1->show();
    }
    ServLockal();
    // Reloading the local list puts its first scheme in force; the one chosen here wins.
    if (Switch == 1 && !chosen.isEmpty())
        selectRunningScheme(chosen);
    Pereschet_num_ur();
}
