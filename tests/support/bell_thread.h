#pragma once
#include "bells/bell_engine.h"
#include "ui/second_timer.h"

#include <QCoreApplication>
#include <QThread>

// Runs `f` where the bells run, once they have done everything asked of them before, and gives
// back its result; then the windows get what the bells told them meanwhile.
template <typename F>
auto onBellThread(F f)
{
    QObject* bells = bellEngine->statusTimer;
    const bool here = bells->thread() == QThread::currentThread();
    decltype(f()) result{};
    QMetaObject::invokeMethod(bells, std::move(f), here ? Qt::DirectConnection : Qt::BlockingQueuedConnection,
                              &result);
    QCoreApplication::sendPostedEvents();
    return result;
}

// Whether the bells' status tick runs.
inline bool bellsTick()
{
    return onBellThread([] { return bellEngine->statusTimer->isActive(); });
}
