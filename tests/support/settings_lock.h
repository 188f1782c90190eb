#pragma once
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QUuid>
#include <future>
#include <thread>

// Another program's exclusive lock on a settings file, as a database tool left in a transaction
// holds it: taken on its own connection in its own thread, held until released or for `holdMs`.
class SettingsLock {
public:
    SettingsLock(const QString& path, int holdMs = -1)
        : thread_([this, path, holdMs] { hold(path, holdMs); })
    {
        taken_ = lockTaken_.get_future().get();
    }
    ~SettingsLock()
    {
        release();
        thread_.join();
    }
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;

    bool taken() const { return taken_; }
    void release()
    {
        if (!releasedOnce_) {
            releasedOnce_ = true;
            release_.set_value();
        }
    }

private:
    void hold(const QString& path, int holdMs)
    {
        const QString name = u"lock-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            QSqlQuery query(db);
            const bool taken = db.open() && query.exec(QStringLiteral("BEGIN EXCLUSIVE"));
            lockTaken_.set_value(taken);
            if (holdMs < 0)
                released_.wait();
            else
                released_.wait_for(std::chrono::milliseconds(holdMs));
            query.exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    std::promise<bool> lockTaken_;
    std::promise<void> release_;
    std::future<void> released_ = release_.get_future();
    bool releasedOnce_ = false;
    bool taken_ = false;
    std::thread thread_;
};
