#include "ui/second_timer.h"

#include <QDateTime>

namespace {
constexpr int kAfterTurnMs = 3; // fire a little after the turn, never just before it
}

// The timer is a child, so that it moves along to the thread the bells tick on.
SecondTimer::SecondTimer(QObject* parent) : QObject(parent), timer_(this)
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        aim();
        emit timeout();
    });
}

void SecondTimer::start() { aim(); }

void SecondTimer::stop() { timer_.stop(); }

void SecondTimer::aim()
{
    const int msInSecond = int(QDateTime::currentMSecsSinceEpoch() % 1000);
    timer_.start(1000 - msInSecond + kAfterTurnMs);
}
