#pragma once
#include <QObject>
#include <QStringList>

class LocalListener;

// The program's guard against a second instance of the same user, and the channel through which a
// later start hands its request to the instance that runs. Both live in a folder only this user
// can enter ($XDG_RUNTIME_DIR, else a private folder in the temp folder, else one in the home
// folder), never in a shared one or one another user made, where another user could take the name
// first or hold it. The kernel frees the guard when the process ends, however it ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process holds the guard. Without a private folder nobody can hold it.
    bool isFirst() const { return fd_ >= 0; }
    // Tries again to take the guard: the instance that held it may have ended.
    bool tryTake();
    // The first instance: from now on each request of a later start arrives as requestArrived.
    bool listen();
    // A later start: hands its words to the first instance; false when it does not listen (yet).
    bool send(const QStringList& words) const;

    // The private folder of the guard and the channel; empty when none can be had.
    static QString folder();
    // The private folder in the home folder, the last one tried.
    static QString homeFolder();
    static QString lockPath(const QString& name);
    static QString socketPath(const QString& name);

signals:
    void requestArrived(const QStringList& words);

private:
    QString name_;
    int fd_ = -1;
    LocalListener* listener_ = nullptr;
};
