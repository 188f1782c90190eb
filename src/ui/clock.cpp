/*
 * Keeps the clock in use behind one atomic pointer, so threads may read it during a swap.
 */
#include "ui/clock.h"

#include <atomic>
#include <time.h>

namespace {
qint64 readMs(clockid_t id)
{
    timespec t{};
    clock_gettime(id, &t);
    // 2 s and 345678901 ns give 2000 + 345 = 2345; the part below a millisecond is dropped.
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 monotonicMs() const override { return readMs(CLOCK_MONOTONIC); }
    qint64 bootMs() const override { return readMs(CLOCK_BOOTTIME); }
};

SystemClock systemClock;
std::atomic<Clock*> current = &systemClock;
} // namespace

Clock& appClock() { return *current.load(); }

void setAppClock(Clock* clock) { current = clock ? clock : &systemClock; }
