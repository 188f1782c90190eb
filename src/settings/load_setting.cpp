// The start-up load of every stored option into the settings window and the shared state.
#include "bells/bell_engine.h"
#include "ui/program_folder.h"
#include "messages/message_window.h"
#include "status_strip/status_strip.h"
#include "server/address_check.h"
#include "server/server_link.h"
#include "settings/autostart.h"
#include "settings/capacity_reset.h"
#include "settings/settings_window.h"
#include "settings/settings_store.h"
#include "settings/sound_output_box.h"
#include "ui/clock.h"
#include "ui/short_date.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSlider>
#include <QTimer>

namespace {
void setChecked(QCheckBox* box, bool on) { box->setChecked(on); }
} // namespace

// Fills the controls cell by cell and hands the values on to the status strip, the server link and
// the bell engine as it goes. Steps that read controls back, such as setServer and
// syncBellOptions, have to come after the controls they need are filled.
void SettingsWindow::showStoredSettings()
{
    // Holds until the method returns, then goes back to its former value, so that changes the
    // controls signal during the load can be told from the user's.
    const QScopedValueRollback loading(loadingSettings_, true);
    const bool announcements = isOn(readCell(Cells::announcements));
    soundArea->hide();
    setChecked(announcementsBox, announcements);
    voiceOrBellArea->setVisible(announcements);
    soundArea->setVisible(announcements);

    (isOn(readCell(Cells::voice)) ? voiceButton : bellButton)->setChecked(true);

    const QString address = readCell(Cells::serverAddress);
    // A stored text that is no IPv4 address shows as an empty field; the cell is not rewritten
    // here.
    serverAddressEdit->setText(isIpv4Address(address) ? address : QString());

    const QString port = readCell(Cells::serverPort);
    bool isInteger = false;
    const int portValue = port.toInt(&isInteger);
    // "8080" passes; an empty text, "80a" and "-1" all leave the field empty.
    serverPortEdit->setText(isInteger && portValue != -1 ? port : QString());
    serverLink->setServer(serverAddressEdit->text(), serverPortEdit->text());

    statusStrip->hideArrows();
    const bool white = isOn(readCell(Cells::whiteText));
    statusStrip->applyTextColour(white);
    whiteTextButton->setChecked(white);
    blackTextButton->setChecked(!white);

    const bool sidePanel = isOn(readCell(Cells::sidePanel));
    setChecked(sidePanelBox, sidePanel);
    // Emitted directly, since setChecked signals nothing when the box already has that state.
    emit sidePanelChosen(sidePanel);

    const bool statusWindow = isOn(readCell(Cells::statusWindow));
    setChecked(statusWindowBox, statusWindow);
    statusStrip->setVisible(statusWindow);

    setChecked(breakMusicBox, isOn(readCell(Cells::breakMusic)));
    announcementVolumeSlider->setValue(cellNumber(readCell(Cells::announcementVolume), Cells::announcementVolume));
    musicVolumeSlider->setValue(cellNumber(readCell(Cells::musicVolume), Cells::musicVolume));
    // The floor is held to 0 to 100, so a 130 from cellNumber becomes 100. Lowering other sound is
    // off only for an exact "0"; an empty cell counts as on.
    soundOutput->showStored(readCell(Cells::outputDevice).trimmed(),
                            std::clamp(cellNumber(readCell(Cells::volumeFloor), Cells::volumeFloor), 0, 100),
                            readCell(Cells::lowerOtherSound) != u"0");
    columnWidthSlider->setValue(cellNumber(readCell(Cells::columnWidth), Cells::columnWidth));
    // Sends the slider's value rather than the cell's, because setValue limits it to the slider's
    // range.
    emit columnWidthChosen(columnWidthSlider->value());

    const bool zeroLesson = isOn(readCell(Cells::zeroLesson));
    setChecked(zeroLessonBox, zeroLesson);

    applySoundChoice(startRandomButton, startSelectedButton, startFileCombo, Cells::beginRandom, Cells::beginIndex);
    applySoundChoice(breakRandomButton, breakSelectedButton, breakFileCombo, Cells::breakRandom, Cells::breakIndex);
    applySoundChoice(endRandomButton, endSelectedButton, endFileCombo, Cells::endRandom, Cells::endIndex);

    setChecked(autostartBox, isOn(readCell(Cells::autostart)));
    refreshAutostart(*this);
    setChecked(schemesInTurnBox, isOn(readCell(Cells::schemesInTurn)));
    setChecked(breakInsteadOfEndBox, isOn(readCell(Cells::breakInsteadOfEnd)));

    syncBellOptions();
    bellEngine->setLocalSource(isOn(readCell(Cells::localSchemes)));
    placeSourceKnob();
    applySourceSwitch();

    loadCapacities();

    // mkpath also succeeds for a folder that already exists, so a repeated load leaves the folders
    // as they are.
    for (const char16_t* folder : {u"local", u"music", u"server"})
        QDir(programFolder()).mkpath(QString::fromUtf16(folder));

    switchSource();
    numberLessons();
    statusStrip->setFixedHeight(40);
    watchSettingsLock();
}

void SettingsWindow::watchSettingsLock()
{
    // With the timer already running the user has been told, so a further load while the file is
    // locked shows no second message.
    if (!store_->isLocked() || settingsLockTimer->isActive())
        return;
    showMessage(QStringLiteral("Файл настроек data.bcs занят другой программой. Пока он занят, "
                               "действуют настройки по умолчанию; сохранённые будут загружены, как только он освободится."));
    settingsLockTimer->start();
}

void SettingsWindow::loadCapacities()
{
    const QDate today = appClock().now().date();
    const CapacityReset reset = capacityResetFor(readCell(Cells::capacityResetDate), today);
    // The two answers are acted on separately: today's date can be stored without the capacities
    // being reset.
    if (reset.resetCapacities) {
        writeCell(Cells::classCapacity, QString::number(templateNumber(Cells::classCapacity)));
        writeCell(Cells::lessonCapacity, QString::number(templateNumber(Cells::lessonCapacity)));
    }
    if (reset.storeToday)
        writeCell(Cells::capacityResetDate, shortDateText(today));
    // An empty cell gets the template's number now.
    gridCapacity();
}

GridCapacity SettingsWindow::gridCapacity()
{
    return {readCapacity(Cells::classCapacity), readCapacity(Cells::lessonCapacity)};
}

// Reading has a side effect: an empty cell is filled with the template's number. The result still
// comes from the text read before that write, so for an empty cell it is whatever cellNumber makes
// of an empty text.
int SettingsWindow::readCapacity(SettingCell cell)
{
    const QString text = readCell(cell);
    if (text.isEmpty())
        writeCell(cell, QString::number(templateNumber(cell)));
    return cellNumber(text, cell);
}
