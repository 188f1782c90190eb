#pragma once
#include <QString>

// Holds a per-user lock named `name` for as long as this object lives (or the process runs). The
// kernel releases it when the process ends, however it ends.
class SingleInstance {
public:
    explicit SingleInstance(const QString& name);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process is the first of the user's to hold the lock.
    bool isFirst() const { return fd_ >= 0; }
    static QString lockPath(const QString& name);

private:
    int fd_ = -1;
};
