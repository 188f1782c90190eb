// The sound options of the settings window: announcements on or off, voice or bell, the two
// volumes, the three sound groups with their stored choice, and the preview.
#include "app/shared_state.h"
#include "bells/bell_engine.h"
#include "settings/form3.h"
#include "settings/sound_output_box.h"
#include "ui/clickable_image.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QSlider>
#include <algorithm>
#include <optional>

namespace {
constexpr QRect kPreviewGeometry(220, 40, 22, 22);

// One of the groups "Начало урока", "Перемена", "Окончание уроков".
struct SoundGroup {
    QRadioButton* random;
    QRadioButton* selected;
    QComboBox* combo;
    ClickableImage* image;
    SettingCell randomCell;
    SettingCell indexCell;
    const char16_t* folder; // under sound/1
};

std::array<SoundGroup, 3> soundGroups(const TForm3& f)
{
    return {
        {{f.RadioButton2, f.RadioButton1, f.ComboBox1, f.Image5, Cells::beginRandom, Cells::beginIndex,
          u"begin"},
         {f.RadioButton4, f.RadioButton3, f.ComboBox2, f.Image6, Cells::breakRandom, Cells::breakIndex,
          u"peremena"},
         {f.RadioButton6, f.RadioButton5, f.ComboBox3, f.Image7, Cells::endRandom, Cells::endIndex, u"end"}}};
}

ClickableImage* previewBeside(const TForm3& f, const QComboBox* combo)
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
    p.scale(size.width() / 22.0, size.height() / 22.0);
    const QColor blue(0xFF0061B0);
    QPainterPath speaker;
    speaker.addPolygon(QPolygonF({{3, 8}, {7, 8}, {12, 3}, {12, 19}, {7, 14}, {3, 14}}));
    speaker.closeSubpath();
    p.fillPath(speaker, blue);
    p.setPen(QPen(blue, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(9, 6, 7, 10), -50 * 16, 100 * 16);
    p.drawArc(QRectF(8, 3, 11, 16), -50 * 16, 100 * 16);
    return pixmap;
}

// The stored position of a group's file, when it is a number that names an item of the combo box.
std::optional<int> storedIndex(const QString& text, const QComboBox* combo)
{
    bool isNumber = false;
    const int index = text.trimmed().toInt(&isNumber);
    if (!isNumber || index < 0 || index >= combo->count())
        return std::nullopt;
    return index;
}

void enableChoice(const SoundGroup& g, bool on)
{
    g.combo->setEnabled(on);
    if (g.image)
        g.image->setEnabled(on);
}

// The selection goes back to the stored file; the group's controls work only with files to offer.
void restoreSelection(TForm3& f, const SoundGroup& g)
{
    if (const auto index = storedIndex(f.readCell(g.indexCell), g.combo))
        g.combo->setCurrentIndex(*index);
    enableChoice(g, g.combo->count() > 0);
}

void chooseSelected(TForm3& f, int group)
{
    const SoundGroup g = soundGroups(f)[group];
    restoreSelection(f, g);
    f.writeCell(g.randomCell, onOff(false));
}

void chooseRandom(TForm3& f, int group)
{
    const SoundGroup g = soundGroups(f)[group];
    enableChoice(g, false);
    f.writeCell(g.randomCell, onOff(true));
}

void storeSelection(TForm3& f, int group)
{
    const SoundGroup g = soundGroups(f)[group];
    if (combo_vibor == 1)
        f.writeCell(g.indexCell, QString::number(g.combo->currentIndex()));
}
} // namespace

void TForm3::setUpSoundOptions()
{
    const auto makePreview = [this](QComboBox* besideCombo, const char16_t* name) {
        auto* image = new ClickableImage(besideCombo->parentWidget());
        image->setObjectName(QString::fromUtf16(name));
        image->setGeometry(kPreviewGeometry);
        image->setPixmap(previewPixmap(kPreviewGeometry.size()));
        image->setCursor(Qt::PointingHandCursor);
        image->setToolTip(QStringLiteral("Прослушать"));
        connect(image, &ClickableImage::clicked, this, [this, image] { Image5Click(image); });
        return image;
    };
    Image5 = makePreview(ComboBox1, u"Image5");
    Image6 = makePreview(ComboBox2, u"Image6");
    Image7 = makePreview(ComboBox3, u"Image7");

    connect(sRadioButton3, &QRadioButton::clicked, this, &TForm3::sRadioButton3Click);
    connect(sRadioButton4, &QRadioButton::clicked, this, &TForm3::sRadioButton4Click);
    const std::pair<QRadioButton*, void (TForm3::*)()> clicks[] = {
        {RadioButton1, &TForm3::RadioButton1Click}, {RadioButton2, &TForm3::RadioButton2Click},
        {RadioButton3, &TForm3::RadioButton3Click}, {RadioButton4, &TForm3::RadioButton4Click},
        {RadioButton5, &TForm3::RadioButton5Click}, {RadioButton6, &TForm3::RadioButton6Click}};
    for (const auto& [button, handler] : clicks)
        connect(button, &QRadioButton::clicked, this, handler);
    const std::pair<QComboBox*, void (TForm3::*)()> changes[] = {{ComboBox1, &TForm3::ComboBox1Change},
                                                                 {ComboBox2, &TForm3::ComboBox2Change},
                                                                 {ComboBox3, &TForm3::ComboBox3Change}};
    for (const auto& [combo, handler] : changes)
        connect(combo, &QComboBox::currentIndexChanged, this, handler);
    connect(soundOutput, &SoundOutputBox::deviceChosen, this, [this](const QString& d) { writeCell(Cells::outputDevice, d); });
    connect(soundOutput, &SoundOutputBox::floorChosen, this,
            [this](int percent) { writeCell(Cells::volumeFloor, QString::number(percent)); });
}

void TForm3::CheckBox1Change()
{
    GroupBox3->hide();
    const bool on = CheckBox1->isChecked();
    sGroupBox4->setVisible(on);
    GroupBox3->setVisible(on);
    writeCell(Cells::announcements, onOff(on));
}

void TForm3::sRadioButton3Click()
{
    writeCell(Cells::voice, onOff(true));
}

void TForm3::sRadioButton4Click()
{
    writeCell(Cells::voice, onOff(false));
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
    bellEngine->setMusicVolume(TrackBar2->value());
}

void TForm3::RadioButton1Click()
{
    chooseSelected(*this, 0);
}
void TForm3::RadioButton2Click()
{
    chooseRandom(*this, 0);
}
void TForm3::RadioButton3Click()
{
    chooseSelected(*this, 1);
}
void TForm3::RadioButton4Click()
{
    chooseRandom(*this, 1);
}
void TForm3::RadioButton5Click()
{
    chooseSelected(*this, 2);
}
void TForm3::RadioButton6Click()
{
    chooseRandom(*this, 2);
}

void TForm3::ComboBox1Change()
{
    storeSelection(*this, 0);
}
void TForm3::ComboBox2Change()
{
    storeSelection(*this, 1);
}
void TForm3::ComboBox3Change()
{
    storeSelection(*this, 2);
}

void TForm3::Image5Click(const ClickableImage* image)
{
    MediaPlayer1->setFile({});
    const auto groups = soundGroups(*this);
    const auto g =
        std::find_if(groups.begin(), groups.end(), [image](const SoundGroup& g) { return g.image == image; });
    if (g == groups.end() || g->combo->currentIndex() < 0)
        return;
    MediaPlayer1->setFile(adr + u"/sound/1/" + QString::fromUtf16(g->folder) + u'/' +
                          g->combo->currentText());
    MediaPlayer1->setVolume(TrackBar1->value() / 100.0);
    MediaPlayer1->setOutput({soundOutput->device(), soundOutput->floorPercent(), SoundRole::Event});
    MediaPlayer1->play();
}

void TForm3::applySoundChoice(QRadioButton* random, QRadioButton* selected, QComboBox* combo,
                              SettingCell randomCell, SettingCell indexCell)
{
    const SoundGroup g{random, selected, combo, previewBeside(*this, combo), randomCell, indexCell, nullptr};
    if (isOn(readCell(randomCell))) {
        random->setChecked(true);
        enableChoice(g, false);
        return;
    }
    restoreSelection(*this, g);
    selected->setChecked(true);
}
