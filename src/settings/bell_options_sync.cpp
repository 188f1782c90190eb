// The settings window edits the options the bells follow: every control that holds one of them
// hands the whole value to the bell engine when it changes, whoever changed it.
#include "bells/bell_engine.h"
#include "settings/settings_window.h"
#include "settings/sound_output_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSlider>

// The slot takes no account of which control called it: it rereads them all. A radio button that
// loses its mark emits toggled as well, so one choice can run the slot twice, and the last run
// carries the final state.
void SettingsWindow::connectBellOptions()
{
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             announcementsBox, statusWindowBox, breakMusicBox, schemesInTurnBox, breakInsteadOfEndBox, zeroLessonBox, voiceButton, bellButton, startSelectedButton,
             startRandomButton, breakSelectedButton, breakRandomButton, endSelectedButton, endRandomButton})
        connect(button, &QAbstractButton::toggled, this, &SettingsWindow::syncBellOptions);
    for (QSlider* bar : {announcementVolumeSlider, musicVolumeSlider})
        connect(bar, &QSlider::valueChanged, this, &SettingsWindow::syncBellOptions);
    for (QComboBox* combo : {startFileCombo, breakFileCombo, endFileCombo})
        connect(combo, &QComboBox::currentIndexChanged, this, &SettingsWindow::syncBellOptions);
    connect(soundOutput, &SoundOutputBox::deviceChosen, this, &SettingsWindow::syncBellOptions);
    connect(soundOutput, &SoundOutputBox::floorChosen, this, &SettingsWindow::syncBellOptions);
    connect(soundOutput, &SoundOutputBox::lowerOtherSoundChosen, this, &SettingsWindow::syncBellOptions);
}

void SettingsWindow::syncBellOptions()
{
    // Controls can change before there is an engine; such a change is not kept for later here.
    if (!bellEngine)
        return;
    // Starting from the engine's own options keeps the fields that no control holds; a fresh
    // BellOptions would reset them.
    BellOptions o = bellEngine->options();
    o.announcements = announcementsBox->isChecked();
    o.voice = voiceButton->isChecked();
    o.statusWindow = statusWindowBox->isChecked();
    o.breakMusic = breakMusicBox->isChecked();
    o.schemesInTurn = schemesInTurnBox->isChecked();
    o.breakInsteadOfEnd = breakInsteadOfEndBox->isChecked();
    o.firstLessonIsZero = zeroLessonBox->isChecked();
    o.announcementVolume = announcementVolumeSlider->value();
    o.musicVolume = musicVolumeSlider->value();
    o.outputDevice = soundOutput->device();
    o.volumeFloor = soundOutput->floorPercent();
    o.lowerOtherSound = soundOutput->lowersOtherSound();
    // The order of the rows is the index into randomFile and selectedFile: start, break, end.
    const std::array<std::pair<QRadioButton*, QComboBox*>, 3> groups{
        {{startRandomButton, startFileCombo}, {breakRandomButton, breakFileCombo}, {endRandomButton, endFileCombo}}};
    for (int i = 0; i < 3; ++i) {
        o.randomFile[i] = groups[i].first->isChecked();
        // The selected file is handed over even while the random choice is on, so both parts of
        // the choice reach the engine. A combo box without a current entry has index -1 and gives
        // an empty name.
        o.selectedFile[i] = groups[i].second->currentIndex() >= 0 ? groups[i].second->currentText() : QString();
    }
    bellEngine->setOptions(o);
}
