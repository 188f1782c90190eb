// The sound options of the settings window.
#include "settings/form3.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>

void TForm3::CheckBox1Change()
{
    GroupBox3->hide();
    const bool on = CheckBox1->isChecked();
    sGroupBox4->setVisible(on);
    GroupBox3->setVisible(on);
    writeCell(Cells::announcements, onOff(on));
}

void TForm3::TrackBar1Change()
{
    Label14->setText(u"Оповещение - " + QString::number(TrackBar1->value()));
    writeCell(Cells::announcementVolume, QString::number(TrackBar1->value()));
}

void TForm3::TrackBar2Change()
{
    Label15->setText(u"Музыка - " + QString::number(TrackBar2->value()));
    writeCell(Cells::musicVolume, QString::number(TrackBar2->value()));
}

void TForm3::applySoundChoice(QRadioButton* random, QRadioButton* selected, QComboBox* combo, SettingCell randomCell,
                              SettingCell indexCell)
{
    if (isOn(readCell(randomCell))) {
        random->setChecked(true);
        combo->setEnabled(false);
        return;
    }
    const int index = cellNumber(readCell(indexCell), indexCell);
    if (index >= 0 && index < combo->count())
        combo->setCurrentIndex(index);
    selected->setChecked(true);
    combo->setEnabled(combo->count() > 0);
}
