#pragma once
#include <QGroupBox>

class OutputDevices;
class QCheckBox;
class QComboBox;
class QSpinBox;

// "Вывод звука": the output the sounds go to, among the sound server's outputs as they come and go,
// the level a bell never sounds below, and whether other programs' sound is lowered while a bell sounds. The list of outputs is asked for when the box is first
// shown, so that a start without the settings window does not load the sound libraries.
class SoundOutputBox final : public QGroupBox {
    Q_OBJECT
public:
    explicit SoundOutputBox(QWidget* parent);

    // Shows the stored choice; an output that is not there now stays chosen and is shown as off.
    void showStored(const QString& device, int floorPercent, bool lowerOtherSound = true);
    QString device() const { return device_; }
    int floorPercent() const;
    bool lowersOtherSound() const;

    QComboBox* devices() const { return devices_; }
    QSpinBox* floor() const { return floor_; }
    QCheckBox* lowerOthers() const { return lowerOthers_; }

signals:
    // By the user only.
    void deviceChosen(const QString& device);
    void floorChosen(int percent);
    void lowerOtherSoundChosen(bool on);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillDevices();

    QComboBox* devices_;
    QSpinBox* floor_;
    QCheckBox* lowerOthers_;
    OutputDevices* list_ = nullptr;
    QString device_;
};
