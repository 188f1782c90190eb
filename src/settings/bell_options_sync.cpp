// The settings window edits the options the bells follow: every control that holds one of them
// hands the whole value to the bell engine when it changes, whoever changed it.
#include "bells/bell_engine.h"
#include "settings/form3.h"
#include "settings/sound_output_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSlider>

void TForm3::connectBellOptions()
{
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             CheckBox1, CheckBox2, CheckBox3, CheckBox6, CheckBox7, sRadioButton3, sRadioButton4, RadioButton1,
             RadioButton2, RadioButton3, RadioButton4, RadioButton5, RadioButton6})
        connect(button, &QAbstractButton::toggled, this, &TForm3::syncBellOptions);
    for (QSlider* bar : {TrackBar1, TrackBar2})
        connect(bar, &QSlider::valueChanged, this, &TForm3::syncBellOptions);
    for (QComboBox* combo : {ComboBox1, ComboBox2, ComboBox3})
        connect(combo, &QComboBox::currentIndexChanged, this, &TForm3::syncBellOptions);
    connect(soundOutput, &SoundOutputBox::deviceChosen, this, &TForm3::syncBellOptions);
    connect(soundOutput, &SoundOutputBox::floorChosen, this, &TForm3::syncBellOptions);
}

void TForm3::syncBellOptions()
{
    if (!bellEngine)
        return;
    BellOptions o = bellEngine->options();
    o.announcements = CheckBox1->isChecked();
    o.voice = sRadioButton3->isChecked();
    o.statusWindow = CheckBox2->isChecked();
    o.breakMusic = CheckBox3->isChecked();
    o.schemesInTurn = CheckBox6->isChecked();
    o.breakInsteadOfEnd = CheckBox7->isChecked();
    o.announcementVolume = TrackBar1->value();
    o.musicVolume = TrackBar2->value();
    o.outputDevice = soundOutput->device();
    o.volumeFloor = soundOutput->floorPercent();
    const std::array<std::pair<QRadioButton*, QComboBox*>, 3> groups{
        {{RadioButton2, ComboBox1}, {RadioButton4, ComboBox2}, {RadioButton6, ComboBox3}}};
    for (int i = 0; i < 3; ++i) {
        o.randomFile[i] = groups[i].first->isChecked();
        o.selectedFile[i] = groups[i].second->currentIndex() >= 0 ? groups[i].second->currentText() : QString();
    }
    bellEngine->setOptions(o);
}
