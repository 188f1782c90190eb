#pragma once
#include <QObject>
#include <QTimer>

// A once-a-second timer that fires just after each wall-clock second turns. A plain 1 s timer
// drifts and fires 50-100 ms late, so it can skip a second; this one is re-aimed at every shot.
class SecondTimer : public QObject {
    Q_OBJECT
public:
    explicit SecondTimer(QObject* parent = nullptr);
    void start();
    void stop();
    bool isActive() const { return timer_.isActive(); }

signals:
    void timeout();

private:
    void aim();
    QTimer timer_;
};
