#pragma once
#include <QString>
#include <optional>

// The settings database: one SQLite file with the table Setting(id, set_1, set_2, set_3). The
// connection opens at the first use and stays open.
class SettingsStore {
public:
    // Copies the template to the live file when the live file is missing; never overwrites.
    static void provision(const QString& livePath, const QString& templatePath);

    explicit SettingsStore(const QString& path);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The cell's text; empty when anything fails (no file, no row, NULL, bad id).
    QString read(const QString& column, const QString& table, const QString& id);
    // The error's text when the write failed, nothing when it succeeded (or matched no row).
    std::optional<QString> write(const QString& table, const QString& column, const QString& value,
                                 const QString& id);

private:
    bool open();
    QString path_;
    QString connectionName_;
};
