#pragma once
#include <QString>
#include <memory>
#include <optional>

struct sqlite3;

// The settings database: one SQLite file with the table Setting(id, set_1, set_2, set_3). The
// connection opens at the first use and stays open.
class SettingsStore {
public:
    // Copies the template to the live file when the live file is missing; never overwrites.
    // A live file from an older version gets the template's rows it lacks.
    static void provision(const QString& livePath, const QString& templatePath);

    // `templatePath` is read in place of the file while another program holds it locked.
    explicit SettingsStore(const QString& path, const QString& templatePath = {});
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The cell's text; empty when anything fails (no file, no row, NULL, bad id). A read waits
    // a few seconds for a lock held by another program; if it is still held, this read and the
    // following ones give the template's text at once, until `tryAgain` finds the file free.
    QString read(const QString& column, const QString& table, const QString& id);
    bool isLocked() const { return locked_; }
    // Whether the file can be read again, asked without waiting.
    bool tryAgain();
    // The error's text when the write failed, nothing when it succeeded (or matched no row).
    // While the file counts as locked, nothing is written.
    std::optional<QString> write(const QString& table, const QString& column, const QString& value,
                                 const QString& id);

private:
    struct LiveRead {
        QString text;
        bool locked = false;
    };
    bool open();
    static void addNewRows(const QString& livePath, const QString& templatePath);
    LiveRead readLive(const QString& column, const QString& table, int row);
    QString path_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<SettingsStore> template_;
    bool locked_ = false;
};
