#include "ui/clock.h"

namespace {
class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

SystemClock systemClock;
Clock* current = &systemClock;
} // namespace

Clock& appClock() { return *current; }

void setAppClock(Clock* clock) { current = clock ? clock : &systemClock; }
