#pragma once
#include "ui/clock.h"

// A clock that stands still until a test moves it. Its three clocks move together while the
// program runs; a test can also set the wall clock alone, or let the computer sleep.
class FakeClock final : public Clock {
public:
    explicit FakeClock(QDateTime start) : now_(start) { setAppClock(this); }
    ~FakeClock() override { setAppClock(nullptr); }
    QDateTime now() const override { return now_; }
    qint64 monotonicMs() const override { return monotonicMs_; }
    qint64 bootMs() const override { return bootMs_; }
    // The wall clock is set: a user, or time synchronisation, moves it.
    void set(QDateTime t) { now_ = t; }
    // Time passes while the program runs (whether or not it gets to tick).
    void advanceSeconds(int s)
    {
        now_ = now_.addSecs(s);
        monotonicMs_ += qint64(s) * 1000;
        bootMs_ += qint64(s) * 1000;
    }
    // The computer sleeps for `s` seconds.
    void sleepSeconds(int s)
    {
        now_ = now_.addSecs(s);
        bootMs_ += qint64(s) * 1000;
    }

private:
    QDateTime now_;
    qint64 monotonicMs_ = 1000000;
    qint64 bootMs_ = 1000000;
};
