// The settings window shows the program's options: when it is made, and whenever they are loaded.
#include "app/paths.h"
#include "settings/program_settings.h"
#include "settings/settings_window.h"
#include "settings/sound_output_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSlider>

void SettingsWindow::showSettings()
{
    // Setting a slider, an edit or a box by code fires its change signals just as a user's action
    // would; the flag marks the whole run as showing and gets its earlier value back on return.
    const QScopedValueRollback showing(showingSettings_, true);
    const ProgramSettings& s = settings_;
    const bool announcements = s.isOn(Cells::announcements);
    // The sound area goes first and comes back last, so it is never on view while the
    // voice-or-bell part beside it changes; with announcements off both stay hidden.
    soundArea->hide();
    announcementsBox->setChecked(announcements);
    voiceOrBellArea->setVisible(announcements);
    soundArea->setVisible(announcements);
    (s.isOn(Cells::voice) ? voiceButton : bellButton)->setChecked(true);

    serverAddressEdit->setText(s.serverAddress());
    serverPortEdit->setText(s.serverPort());

    const bool white = s.isOn(Cells::whiteText);
    whiteTextButton->setChecked(white);
    blackTextButton->setChecked(!white);

    const std::pair<QCheckBox*, SettingCell> boxes[] = {
        {sidePanelBox, Cells::sidePanel},         {statusWindowBox, Cells::statusWindow},
        {breakMusicBox, Cells::breakMusic},       {zeroLessonBox, Cells::zeroLesson},
        {autostartBox, Cells::autostart},         {schemesInTurnBox, Cells::schemesInTurn},
        {breakInsteadOfEndBox, Cells::breakInsteadOfEnd}};
    for (const auto& [box, cell] : boxes)
        box->setChecked(s.isOn(cell));

    announcementVolumeSlider->setValue(s.number(Cells::announcementVolume));
    musicVolumeSlider->setValue(s.number(Cells::musicVolume));
    // Lowering counts as on for every text but exactly "0", an empty cell included. The device
    // name is trimmed because it is looked up by exact match.
    soundOutput->showStored(s.text(Cells::outputDevice).trimmed(), s.number(Cells::volumeFloor),
                            s.text(Cells::lowerOtherSound) != u"0");
    columnWidthSlider->setValue(s.number(Cells::columnWidth));

    // The file lists must be filled by now: a stored index is checked against the box's item
    // count, so with an empty box it is passed over and the box is disabled.
    applySoundChoice(startRandomButton, startSelectedButton, startFileCombo, Cells::beginRandom, Cells::beginIndex);
    applySoundChoice(breakRandomButton, breakSelectedButton, breakFileCombo, Cells::breakRandom, Cells::breakIndex);
    applySoundChoice(endRandomButton, endSelectedButton, endFileCombo, Cells::endRandom, Cells::endIndex);

    placeSourceKnob();
    enableTimeBoxes();
    numberLessons();
}

// The three lists come in the order start, break, end. The stored file is not selected again here;
// that is left to restoreSelection, so a caller that wants it on view has to apply the settings
// afterwards.
void SettingsWindow::fillSoundLists(const std::array<QStringList, 3>& voiceFiles)
{
    // Filling a box selects its first item: nothing of that may be stored.
    const QScopedValueRollback filling(userChangesBoxes, 0);
    QComboBox* const combos[] = {startFileCombo, breakFileCombo, endFileCombo};
    for (int i = 0; i < 3; ++i) {
        QComboBox* combo = combos[i];
        combo->clear();
        for (const QString& line : voiceFiles[i])
            combo->addItem(withoutTrailingSlash(line));
        if (combo->count() > 0)
            combo->setCurrentIndex(0);
    }
}
