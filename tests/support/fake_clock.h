#pragma once
#include "ui/clock.h"

#include <QMutex>
#include <atomic>
#include <time.h>

// A clock that stands still until a test moves it. Its three clocks move together while the
// program runs; a test can also set the wall clock alone, or let the computer sleep.
class FakeClock final : public Clock {
public:
    explicit FakeClock(QDateTime start) : now_(start) { setAppClock(this); }
    ~FakeClock() override { setAppClock(nullptr); }
    QDateTime now() const override
    {
        QMutexLocker lock(&mutex_);
        return now_;
    }
    qint64 monotonicMs() const override
    {
        QMutexLocker lock(&mutex_);
        return monotonicMs_;
    }
    qint64 bootMs() const override
    {
        QMutexLocker lock(&mutex_);
        return bootMs_;
    }
    bool movesByItself() const override { return false; }
    // The wall clock is set: a user, or time synchronisation, moves it.
    void set(QDateTime t)
    {
        QMutexLocker lock(&mutex_);
        now_ = t;
    }
    // Time passes while the program runs (whether or not it gets to tick).
    void advanceSeconds(int s)
    {
        QMutexLocker lock(&mutex_);
        now_ = now_.addSecs(s);
        monotonicMs_ += qint64(s) * 1000;
        bootMs_ += qint64(s) * 1000;
    }
    // The computer sleeps for `s` seconds.
    void sleepSeconds(int s)
    {
        QMutexLocker lock(&mutex_);
        now_ = now_.addSecs(s);
        bootMs_ += qint64(s) * 1000;
    }

private:
    mutable QMutex mutex_;
    QDateTime now_;
    qint64 monotonicMs_ = 1000000;
    qint64 bootMs_ = 1000000;
};

// A clock set to a chosen moment that then runs at the real pace, as the system clock does; the
// bells keep time by it on their own thread. Whole seconds apart from the system clock, so its
// seconds turn when the system clock's do.
class RunningClock final : public Clock {
public:
    RunningClock() { setAppClock(this); }
    ~RunningClock() override { setAppClock(nullptr); }
    QDateTime now() const override { return QDateTime::currentDateTime().addSecs(offsetSeconds_); }
    qint64 monotonicMs() const override { return readMs(CLOCK_MONOTONIC); }
    qint64 bootMs() const override { return readMs(CLOCK_BOOTTIME); }
    // From now on the clock shows `t` and the part of the second that already went by.
    void set(const QDateTime& t)
    {
        const qint64 wholeSecondMs = QDateTime::currentMSecsSinceEpoch() / 1000 * 1000;
        offsetSeconds_ = QDateTime::fromMSecsSinceEpoch(wholeSecondMs).secsTo(t);
    }

private:
    static qint64 readMs(clockid_t id)
    {
        timespec t{};
        clock_gettime(id, &t);
        return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
    }
    std::atomic<qint64> offsetSeconds_{0};
};
