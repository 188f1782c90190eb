#pragma once
#include <QGroupBox>

class OutputDevices;
class QComboBox;
class QSpinBox;

// "Вывод звука": the output the sounds go to, among the sound server's outputs as they come and go,
// and the level a bell never sounds below. The list of outputs is asked for when the box is first
// shown, so that a start without the settings window does not load the sound libraries.
class SoundOutputBox final : public QGroupBox {
    Q_OBJECT
public:
    explicit SoundOutputBox(QWidget* parent);

    // Shows the stored choice; an output that is not there now stays chosen and is shown as off.
    void showStored(const QString& device, int floorPercent);
    QString device() const { return device_; }
    int floorPercent() const;

    QComboBox* devices() const { return devices_; }
    QSpinBox* floor() const { return floor_; }

signals:
    // By the user only.
    void deviceChosen(const QString& device);
    void floorChosen(int percent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillDevices();

    QComboBox* devices_;
    QSpinBox* floor_;
    OutputDevices* list_ = nullptr;
    QString device_;
};
