// The sound options of the settings window: announcements on or off, voice or bell, the two
// volumes, the three sound groups with their stored choice, and the preview.
#include "ui/program_folder.h"
#include "settings/program_settings.h"
#include "settings/settings_window.h"
#include "settings/sound_output_box.h"
#include "ui/clickable_image.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QSlider>
#include <algorithm>
#include <optional>

namespace {
constexpr QSize kPreviewSize(22, 22);

// One of the groups "Начало урока", "Перемена", "Окончание уроков".
struct SoundGroup {
    QRadioButton* random;
    QRadioButton* selected;
    QComboBox* combo;
    // Null until setUpSoundOptions has made the previews, hence the check in enableChoice.
    ClickableImage* image;
    SettingCell randomCell;
    SettingCell indexCell;
    // Null in the group that applySoundChoice puts together, which only switches controls;
    // playPreview takes its groups from soundGroups, where the folder is set.
    const char16_t* folder; // under sound/1
};

// The order is a contract: the handlers below pass 0 for start, 1 for break and 2 for end. The
// array is built anew on each call because the preview pointers are set only in setUpSoundOptions,
// and a copy kept from before would miss them.
std::array<SoundGroup, 3> soundGroups(const SettingsWindow& f)
{
    return {
        {{f.startRandomButton, f.startSelectedButton, f.startFileCombo, f.startPreview, Cells::beginRandom, Cells::beginIndex,
          u"begin"},
         {f.breakRandomButton, f.breakSelectedButton, f.breakFileCombo, f.breakPreview, Cells::breakRandom, Cells::breakIndex,
          u"peremena"},
         {f.endRandomButton, f.endSelectedButton, f.endFileCombo, f.endPreview, Cells::endRandom, Cells::endIndex, u"end"}}};
}

// Finds the preview by the box it belongs to, for applySoundChoice, which is handed the box but
// not the image; a box of no group gives null.
ClickableImage* previewBeside(const SettingsWindow& f, const QComboBox* combo)
{
    for (const SoundGroup& g : soundGroups(f))
        if (g.combo == combo)
            return g.image;
    return nullptr;
}

// A loudspeaker with a sound wave, drawn in the blue of the program's headers.
QPixmap previewPixmap(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The shapes below are laid out on a 22 by 22 grid, and the scale fits that grid to the size
    // asked for; at kPreviewSize the factor is 1.
    p.scale(size.width() / 22.0, size.height() / 22.0);
    const QColor blue(0xFF0061B0);
    QPainterPath speaker;
    speaker.addPolygon(QPolygonF({{3, 8}, {7, 8}, {12, 3}, {12, 19}, {7, 14}, {3, 14}}));
    speaker.closeSubpath();
    p.fillPath(speaker, blue);
    p.setPen(QPen(blue, 1.8, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: from -50
    // degrees over a span of 100 the arc ends at +50, so it bulges to the right, away from the
    // speaker.
    p.drawArc(QRectF(9, 6, 7, 10), -50 * 16, 100 * 16);
    p.drawArc(QRectF(8, 3, 11, 16), -50 * 16, 100 * 16);
    return pixmap;
}

// The stored position of a group's file, when it is a number that names an item of the combo box.
std::optional<int> storedIndex(const QString& text, const QComboBox* combo)
{
    // With three files in the box "2" gives 2, while "3", "-1" and "abc" give nothing. The check
    // matters because the files may have changed since the index was stored.
    bool isNumber = false;
    const int index = text.trimmed().toInt(&isNumber);
    if (!isNumber || index < 0 || index >= combo->count())
        return std::nullopt;
    return index;
}

// Only the box and its preview are switched; the two radio buttons stay usable, so the user can
// still change over.
void enableChoice(const SoundGroup& g, bool on)
{
    g.combo->setEnabled(on);
    if (g.image)
        g.image->setEnabled(on);
}

// The selection goes back to the stored file; the group's controls work only with files to offer.
void restoreSelection(SettingsWindow& f, const SoundGroup& g)
{
    // An index that names no item leaves the current selection as it is. A valid one may fire
    // currentIndexChanged, and storeSelection then at most writes the same number back.
    if (const auto index = storedIndex(f.settings().text(g.indexCell), g.combo))
        g.combo->setCurrentIndex(*index);
    enableChoice(g, g.combo->count() > 0);
}

void chooseSelected(SettingsWindow& f, int group)
{
    const SoundGroup g = soundGroups(f)[group];
    // The index cell outlives a spell of random play, so file 2 chosen before it is file 2 again
    // now.
    restoreSelection(f, g);
    f.store(g.randomCell, onOff(false));
}

void chooseRandom(SettingsWindow& f, int group)
{
    const SoundGroup g = soundGroups(f)[group];
    // The index cell is left alone here; chooseSelected reads it when the user comes back from
    // random play.
    enableChoice(g, false);
    f.store(g.randomCell, onOff(true));
}

void storeSelection(SettingsWindow& f, int group)
{
    const SoundGroup g = soundGroups(f)[group];
    // fillSoundLists holds the counter at 0 while it rebuilds the boxes. Without this check,
    // clearing a box would store -1 and its first new item would store 0 over the user's choice.
    if (f.userChangesBoxes == 1)
        f.store(g.indexCell, QString::number(g.combo->currentIndex()));
}
} // namespace

// To be called once, after the three boxes are in place: each preview is added to the grid layout
// of its box's parent, and the cast to that layout is unchecked. A second call would add further
// images and connect every handler twice.
void SettingsWindow::setUpSoundOptions()
{
    const auto makePreview = [this](QComboBox* besideCombo, const char16_t* name) {
        auto* image = new ClickableImage;
        image->setObjectName(QString::fromUtf16(name));
        image->setPixmap(previewPixmap(kPreviewSize));
        // Beside its list, in the sound group's grid.
        static_cast<QGridLayout*>(besideCombo->parentWidget()->layout())->addWidget(image, 1, 2);
        image->setCursor(Qt::PointingHandCursor);
        image->setToolTip(QStringLiteral("Прослушать"));
        connect(image, &ClickableImage::clicked, this, [this, image] { playPreview(image); });
        setTabOrder(besideCombo, image); // Tab comes to it from its list, as the eye does
        return image;
    };
    startPreview = makePreview(startFileCombo, u"startPreview");
    breakPreview = makePreview(breakFileCombo, u"breakPreview");
    endPreview = makePreview(endFileCombo, u"endPreview");

    // QRadioButton::clicked comes from the user and not from setChecked, so showSettings and
    // applySoundChoice can set these buttons without storing anything.
    connect(voiceButton, &QRadioButton::clicked, this, &SettingsWindow::voiceChosen);
    connect(bellButton, &QRadioButton::clicked, this, &SettingsWindow::bellChosen);
    const std::pair<QRadioButton*, void (SettingsWindow::*)()> clicks[] = {
        {startSelectedButton, &SettingsWindow::startSelectedChosen}, {startRandomButton, &SettingsWindow::startRandomChosen},
        {breakSelectedButton, &SettingsWindow::breakSelectedChosen}, {breakRandomButton, &SettingsWindow::breakRandomChosen},
        {endSelectedButton, &SettingsWindow::endSelectedChosen}, {endRandomButton, &SettingsWindow::endRandomChosen}};
    for (const auto& [button, handler] : clicks)
        connect(button, &QRadioButton::clicked, this, handler);
    // Unlike clicked, currentIndexChanged also fires when code moves the selection, which is why
    // storeSelection has to look at userChangesBoxes.
    const std::pair<QComboBox*, void (SettingsWindow::*)()> changes[] = {{startFileCombo, &SettingsWindow::startFileChosen},
                                                                 {breakFileCombo, &SettingsWindow::breakFileChosen},
                                                                 {endFileCombo, &SettingsWindow::endFileChosen}};
    for (const auto& [combo, handler] : changes)
        connect(combo, &QComboBox::currentIndexChanged, this, handler);
    connect(soundOutput, &SoundOutputBox::deviceChosen, this, [this](const QString& d) { store(Cells::outputDevice, d); });
    connect(soundOutput, &SoundOutputBox::floorChosen, this,
            [this](int percent) { store(Cells::volumeFloor, QString::number(percent)); });
    connect(soundOutput, &SoundOutputBox::lowerOtherSoundChosen, this,
            [this](bool on) { store(Cells::lowerOtherSound, onOff(on)); });
}

void SettingsWindow::announcementsToggled()
{
    soundArea->hide();
    // The box already has its new state here, so the areas and the stored cell both follow it.
    const bool on = announcementsBox->isChecked();
    voiceOrBellArea->setVisible(on);
    soundArea->setVisible(on);
    store(Cells::announcements, onOff(on));
}

void SettingsWindow::voiceChosen()
{
    store(Cells::voice, onOff(true));
}

void SettingsWindow::bellChosen()
{
    store(Cells::voice, onOff(false));
}

void SettingsWindow::announcementVolumeChanged()
{
    announcementVolumeLabel->setText(u"Оповещение - " + QString::number(announcementVolumeSlider->value()));
    store(Cells::announcementVolume, QString::number(announcementVolumeSlider->value()));
}

void SettingsWindow::musicVolumeChanged()
{
    musicVolumeLabel->setText(u"Музыка - " + QString::number(musicVolumeSlider->value()));
    store(Cells::musicVolume, QString::number(musicVolumeSlider->value()));
}

void SettingsWindow::startSelectedChosen()
{
    chooseSelected(*this, 0);
}
void SettingsWindow::startRandomChosen()
{
    chooseRandom(*this, 0);
}
void SettingsWindow::breakSelectedChosen()
{
    chooseSelected(*this, 1);
}
void SettingsWindow::breakRandomChosen()
{
    chooseRandom(*this, 1);
}
void SettingsWindow::endSelectedChosen()
{
    chooseSelected(*this, 2);
}
void SettingsWindow::endRandomChosen()
{
    chooseRandom(*this, 2);
}

void SettingsWindow::startFileChosen()
{
    storeSelection(*this, 0);
}
void SettingsWindow::breakFileChosen()
{
    storeSelection(*this, 1);
}
void SettingsWindow::endFileChosen()
{
    storeSelection(*this, 2);
}

void SettingsWindow::playPreview(const ClickableImage* image)
{
    // The file is emptied before the checks, so a click that finds no group or no selected file
    // leaves the player without one.
    previewPlayer->setFile({});
    const auto groups = soundGroups(*this);
    // The image itself is the key: all three previews share this handler, and the one clicked
    // tells which folder and box to use.
    const auto g =
        std::find_if(groups.begin(), groups.end(), [image](const SoundGroup& g) { return g.image == image; });
    if (g == groups.end() || g->combo->currentIndex() < 0)
        return;
    // The path comes from the text on show, not from the stored index: an item "a.mp3" of the
    // break group gives sound/1/peremena/a.mp3 under the program folder.
    previewPlayer->setFile(programFolder() + u"/sound/1/" + QString::fromUtf16(g->folder) + u'/' +
                          g->combo->currentText());
    // The slider counts in percent and the player takes a fraction: 70 becomes 0.7.
    previewPlayer->setVolume(announcementVolumeSlider->value() / 100.0);
    // Device and floor are read from the box as it stands, so the preview sounds the way the
    // window currently shows it.
    previewPlayer->setOutput({soundOutput->device(), soundOutput->floorPercent(), SoundRole::Event});
    previewPlayer->play();
}

void SettingsWindow::applySoundChoice(QRadioButton* random, QRadioButton* selected, QComboBox* combo,
                              SettingCell randomCell, SettingCell indexCell)
{
    const SoundGroup g{random, selected, combo, previewBeside(*this, combo), randomCell, indexCell, nullptr};
    // In random mode the box keeps whatever item it has; the stored file is selected only once the
    // user turns to the selected file, through chooseSelected.
    if (settings_.isOn(randomCell)) {
        random->setChecked(true);
        enableChoice(g, false);
        return;
    }
    restoreSelection(*this, g);
    // This does not emit clicked, so chooseSelected does not run and the random cell is not
    // written again.
    selected->setChecked(true);
}
