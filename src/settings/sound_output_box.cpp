/*
 * Lets the user choose the sound output, the lowest level and whether other sound is lowered, and
 * reports each choice by a signal. The chosen output's name is kept in device_, apart from the
 * combo box, so that fillDevices can throw the list away, build it again and find the choice. That
 * happens on construction, on showStored and whenever the list of outputs reports a change. The
 * list itself is made on first showing; until then the box offers the default and, if another
 * output is stored, that one marked as off.
 */
#include "settings/sound_output_box.h"

#include "ui/output_devices.h"
#include "ui/sound_module.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

SoundOutputBox::SoundOutputBox(QWidget* parent)
    : QGroupBox(QStringLiteral("Вывод звука"), parent), devices_(new QComboBox(this)), floor_(new QSpinBox(this)),
      lowerOthers_(new QCheckBox(QStringLiteral("Приглушать другие звуки"), this))
{
    devices_->setObjectName(QStringLiteral("outputDevice"));
    devices_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    floor_->setObjectName(QStringLiteral("volumeFloor"));
    floor_->setRange(0, 100);
    floor_->setSuffix(QStringLiteral(" %"));
    // A spin box shows this text in place of its minimum, so 0 reads as "leave the level alone"
    // and not as "0 %".
    floor_->setSpecialValueText(QStringLiteral("не менять"));
    floor_->setToolTip(QStringLiteral("Если звук устройства выключен или тише, на время звонка он включается "
                                      "на эту громкость"));
    auto* layout = new QGridLayout(this);
    auto* deviceLabel = new QLabel(QStringLiteral("Устройство вывода"), this);
    deviceLabel->setBuddy(devices_);
    auto* floorLabel = new QLabel(QStringLiteral("Не тише"), this);
    floorLabel->setBuddy(floor_);
    layout->addWidget(deviceLabel, 0, 0, 1, 2);
    layout->addWidget(devices_, 1, 0, 1, 2);
    layout->addWidget(floorLabel, 2, 0);
    layout->addWidget(floor_, 2, 1);
    lowerOthers_->setObjectName(QStringLiteral("lowerOtherSound"));
    lowerOthers_->setChecked(true);
    lowerOthers_->setToolTip(QStringLiteral("Пока звучит звонок, видео и музыка других программ звучат тише"));
    layout->addWidget(lowerOthers_, 3, 0, 1, 2);
    fillDevices();
    // activated comes only from the user, so the refilling in fillDevices never reports a device
    // as chosen.
    connect(devices_, &QComboBox::activated, this, [this](int index) {
        device_ = devices_->itemData(index).toString();
        emit deviceChosen(device_);
    });
    connect(floor_, &QSpinBox::valueChanged, this, &SoundOutputBox::floorChosen);
    connect(lowerOthers_, &QCheckBox::clicked, this, &SoundOutputBox::lowerOtherSoundChosen);
}

void SoundOutputBox::showStored(const QString& device, int floorPercent, bool lowerOtherSound)
{
    device_ = device;
    fillDevices();
    // valueChanged fires for setValue too and would pass a stored value off as the user's; the
    // check box needs no such guard, as clicked ignores setChecked. The range also holds here: a
    // stored 150 becomes 100.
    const QSignalBlocker quiet(floor_);
    floor_->setValue(floorPercent);
    lowerOthers_->setChecked(lowerOtherSound);
}

bool SoundOutputBox::lowersOtherSound() const
{
    return lowerOthers_->isChecked();
}

int SoundOutputBox::floorPercent() const
{
    return floor_->value();
}

void SoundOutputBox::showEvent(QShowEvent* event)
{
    // If no list could be made, the next showing tries again. The box is not refilled here; that
    // waits for the list's changed signal or the next showStored.
    if (!list_) {
        list_ = createOutputDevices();
        if (list_) {
            list_->setParent(this);
            connect(list_, &OutputDevices::changed, this, &SoundOutputBox::fillDevices);
        }
    }
    QGroupBox::showEvent(event);
}

// "По умолчанию", then the server's outputs by their description, each standing for its name.
void SoundOutputBox::fillDevices()
{
    const QSignalBlocker quiet(devices_);
    devices_->clear();
    devices_->addItem(QStringLiteral("По умолчанию"), QString());
    // Without a list there is nothing to loop over and only the default entry stands. An output
    // with no description is shown by its name.
    for (const OutputDevice& d : list_ ? list_->list() : QList<OutputDevice>())
        devices_->addItem(d.description.isEmpty() ? d.name : d.description, d.name);
    int chosen = devices_->findData(device_);
    // The added entry keeps chosen valid for setCurrentIndex. It is made afresh on each refill, so
    // it disappears once the output is back in the list or another is chosen.
    if (chosen < 0) {
        devices_->addItem(QStringLiteral("%1 (отключено)").arg(device_), device_);
        chosen = devices_->count() - 1;
    }
    devices_->setCurrentIndex(chosen);
}
