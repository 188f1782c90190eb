// Closing the settings window: the server address is stored and the chosen scheme runs.
#include "bells/bell_engine.h"
#include "server/server_link.h"
#include "settings/program_settings.h"
#include "settings/settings_window.h"
#include "settings/server_address.h"
#include "ui/second_timer.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

bool storeServerAddress(SettingsWindow& form)
{
    const ProgramSettings& stored = form.settings();
    if (form.serverAddressEdit->text() == stored.serverAddress() && form.serverPortEdit->text() == stored.serverPort())
        return true;
    return form.store(Cells::serverAddress, form.serverAddressEdit->text()) &&
           form.store(Cells::serverPort, form.serverPortEdit->text());
}

void SettingsWindow::applyOnClose()
{
    if (generalArea->isHidden())
        return; // the bells-only form changes nothing
    if (!storeServerAddress(*this))
        return;
    bellEngine->stopTick();
    serverLink->refreshTimer->stop();
    QString chosen;
    if (schemeList->count() > 0) {
        // Without a selection the running scheme stays the one in force.
        const int row = schemeList->currentRow() >= 0 ? schemeList->currentRow() : bellEngine->schemeInForceNumber() - 1;
        const int valid = bellEngine->schemeToRun(std::clamp(row, 0, schemeList->count() - 1));
        chosen = schemeList->item(valid)->text();
        bellEngine->setSchemeInForceNumber(valid + 1);
        bellEngine->putSchemeInForce(chosen);
        emit statusToShowAgain(true);
    } else {
        emit statusToShowAgain(false);
        // From the server the server link says why there is no list: waiting, a download under
        // way, an error; it is asked again below.
        if (bellEngine->localSource())
            bellEngine->showListMessage(QStringLiteral("Список звонков пуст"));
    }
    switchSource();
    // Reloading the local list puts its first scheme in force; the one chosen here wins.
    if (bellEngine->localSource() && !chosen.isEmpty())
        selectRunningScheme(chosen);
    numberLessons();
}
