// The start-up load of every stored option into the settings window and the shared state.
#include "app/form6.h"
#include "app/shared_state.h"
#include "bells/form1.h"
#include "server/address_check.h"
#include "settings/autostart.h"
#include "settings/capacity_reset.h"
#include "settings/form3.h"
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

void TForm3::LoadSetting()
{
    const QScopedValueRollback loading(loadingSettings_, true);
    const bool announcements = isOn(readCell(Cells::announcements));
    GroupBox3->hide();
    setChecked(CheckBox1, announcements);
    sGroupBox4->setVisible(announcements);
    GroupBox3->setVisible(announcements);

    (isOn(readCell(Cells::voice)) ? sRadioButton3 : sRadioButton4)->setChecked(true);

    const QString address = readCell(Cells::serverAddress);
    sEdit2->setText(IpRes(address) ? address : QString());
    ip_serv = sEdit2->text();

    const QString port = readCell(Cells::serverPort);
    bool isInteger = false;
    const int portValue = port.toInt(&isInteger);
    sEdit3->setText(isInteger && portValue != -1 ? port : QString());
    port_serv = sEdit3->text();

    Form1->hideArrows();
    const bool white = isOn(readCell(Cells::whiteText));
    Form1->applyTextColour(white);
    sRadioButton1->setChecked(white);
    sRadioButton2->setChecked(!white);

    const bool sidePanel = isOn(readCell(Cells::sidePanel));
    setChecked(sCheckBox1, sidePanel);
    emit sidePanelChosen(sidePanel);

    const bool statusWindow = isOn(readCell(Cells::statusWindow));
    setChecked(CheckBox2, statusWindow);
    Form1->setVisible(statusWindow);

    setChecked(CheckBox3, isOn(readCell(Cells::breakMusic)));
    TrackBar1->setValue(cellNumber(readCell(Cells::announcementVolume), Cells::announcementVolume));
    TrackBar2->setValue(cellNumber(readCell(Cells::musicVolume), Cells::musicVolume));
    soundOutput->showStored(readCell(Cells::outputDevice).trimmed(),
                            std::clamp(cellNumber(readCell(Cells::volumeFloor), Cells::volumeFloor), 0, 100));
    TrackBar3->setValue(cellNumber(readCell(Cells::columnWidth), Cells::columnWidth));
    emit columnWidthChosen(TrackBar3->value());

    const bool zeroLesson = isOn(readCell(Cells::zeroLesson));
    setChecked(CheckBox4, zeroLesson);
    nul_ur = zeroLesson ? 1 : 0;

    applySoundChoice(RadioButton2, RadioButton1, ComboBox1, Cells::beginRandom, Cells::beginIndex);
    applySoundChoice(RadioButton4, RadioButton3, ComboBox2, Cells::breakRandom, Cells::breakIndex);
    applySoundChoice(RadioButton6, RadioButton5, ComboBox3, Cells::endRandom, Cells::endIndex);

    setChecked(CheckBox5, isOn(readCell(Cells::autostart)));
    refreshAutostart(*this);
    setChecked(CheckBox6, isOn(readCell(Cells::schemesInTurn)));
    setChecked(CheckBox7, isOn(readCell(Cells::breakInsteadOfEnd)));

    syncBellOptions();
    Switch = isOn(readCell(Cells::localSchemes)) ? 1 : 0;
    PologSwitch();
    DejstvSwitch();

    loadCapacities();

    for (const char16_t* folder : {u"local", u"music", u"server"})
        QDir(adr).mkpath(QString::fromUtf16(folder));

    ServLockal();
    Pereschet_num_ur();
    Form1->setFixedHeight(40);
    watchSettingsLock();
}

void TForm3::watchSettingsLock()
{
    if (!store_->isLocked() || settingsLockTimer->isActive())
        return;
    showMessage(QStringLiteral("Файл настроек data.bcs занят другой программой. Пока он занят, "
                               "действуют настройки по умолчанию; сохранённые будут загружены, как только он освободится."));
    settingsLockTimer->start();
}

void TForm3::loadCapacities()
{
    const QDate today = appClock().now().date();
    const CapacityReset reset = capacityResetFor(readCell(Cells::capacityResetDate), today);
    if (reset.resetCapacities) {
        writeCell(Cells::classCapacity, QString::number(templateNumber(Cells::classCapacity)));
        writeCell(Cells::lessonCapacity, QString::number(templateNumber(Cells::lessonCapacity)));
    }
    if (reset.storeToday)
        writeCell(Cells::capacityResetDate, shortDateText(today));
    klass = readCapacity(Cells::classCapacity);
    max_ur = readCapacity(Cells::lessonCapacity);
}

int TForm3::readCapacity(SettingCell cell)
{
    const QString text = readCell(cell);
    if (text.isEmpty())
        writeCell(cell, QString::number(templateNumber(cell)));
    return cellNumber(text, cell);
}
