#pragma once
#include "settings/settings_cells.h"

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class QTimer;
class SettingsStore;

// The program's stored options as one value: read from the settings file data.bcs at start, each
// change written back at once and announced, so that whatever follows an option follows it. The
// settings window only shows and edits this value.
class ProgramSettings : public QObject {
    Q_OBJECT
public:
    // The settings file of `folder`, copied from its template data.000 when it is missing.
    explicit ProgramSettings(const QString& folder, QObject* parent = nullptr);
    ~ProgramSettings() override;

    // Reads every option anew, then says so (loaded). While another program holds the file locked
    // the template's options hold: the user is told once, and the file is tried every 2 s until it
    // is free, then read again.
    void load();
    bool waitsForLock() const;

    QString text(SettingCell cell) const { return values_[cellIndex(cell)]; }
    bool isOn(SettingCell cell) const { return ::isOn(text(cell)); }
    int number(SettingCell cell) const { return boundedCellNumber(text(cell), cell); }
    // The server's address and port as stored, or empty when they are not an address and a port.
    QString serverAddress() const;
    QString serverPort() const;

    // Stores the option; false when that failed, and the user has then been told why. The option
    // changes either way for this run, as the control that changed it shows it.
    bool set(SettingCell cell, const QString& text);
    bool setOn(SettingCell cell, bool on) { return set(cell, onOff(on)); }
    bool setNumber(SettingCell cell, int number) { return set(cell, QString::number(number)); }

signals:
    void changed(SettingCell cell);
    void loaded();

private:
    void resetCapacitiesWhenDue();
    void fillEmptyCapacity(SettingCell cell);
    void watchLock();

    std::unique_ptr<SettingsStore> store_;
    std::vector<QString> values_;
    QTimer* lockTimer_;
    // load() is reading: a lock its writes meet is told once, when the load ends.
    bool loading_ = false;
};
