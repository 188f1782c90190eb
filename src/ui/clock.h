#pragma once
#include <QDateTime>

// Everything that depends on the time of day reads it through the program's clock, so tests can
// set and advance it. The bells read it on their own thread, so a clock answers on any thread.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Milliseconds of a clock that only runs while the process can run: it stands still while the
    // computer sleeps and is never set.
    virtual qint64 monotonicMs() const = 0;
    // Milliseconds since boot, sleep included; never set.
    virtual qint64 bootMs() const = 0;
    // False for a clock that stands still until someone moves it: no timer can keep time by it.
    virtual bool movesByItself() const { return true; }
};

Clock& appClock();
// Replaces the program's clock; nullptr restores the system clock. The caller keeps ownership.
void setAppClock(Clock* clock);
