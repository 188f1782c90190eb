#pragma once
#include "ui/clock.h"

// A clock that stands still until a test moves it.
class FakeClock final : public Clock {
public:
    explicit FakeClock(QDateTime start) : now_(start) { setAppClock(this); }
    ~FakeClock() override { setAppClock(nullptr); }
    QDateTime now() const override { return now_; }
    void set(QDateTime t) { now_ = t; }
    void advanceSeconds(int s) { now_ = now_.addSecs(s); }

private:
    QDateTime now_;
};
