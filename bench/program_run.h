#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <sys/types.h>

// A program started as a separate process, as a user starts it: its own working folder and the
// environment of this process plus a few variables. Ended (SIGTERM, then SIGKILL) when destroyed.
class ChildProcess {
public:
    ChildProcess(const QStringList& command, const QString& folder, const QStringList& extraEnvironment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // CLOCK_MONOTONIC just before the process was created, in nanoseconds.
    qint64 startNs() const { return startNs_; }
    bool exited();
    // Waits for the process to end by itself; returns its exit status, or -1.
    int wait();
    // How an ended process ended: "exit status N" or "signal N".
    QString howItEnded() const;

private:
    pid_t pid_ = -1;
    qint64 startNs_ = 0;
    bool reaped_ = false;
    int status_ = 0;
};

qint64 monotonicNs();
void sleepMs(int ms);
// Sleeps until the wall clock is `ms` milliseconds into a second.
void sleepUntilSecondPhase(int ms);

struct Memory {
    double peakMiB = 0;     // VmHWM: the most the process ever held in RAM
    double residentMiB = 0; // VmRSS: what it holds now
    int threads = 0;
};
Memory memoryOf(pid_t pid);

// User plus system CPU time of every thread the process has had, from /proc (10 ms steps).
double cpuSecondsOf(pid_t pid);
// The time on a CPU of the threads the process has now, from the scheduler (nanosecond steps):
// precise enough for a start-up, which takes a few of the 10 ms steps above.
double runSecondsOf(pid_t pid);

// Counts the CPU time (task-clock) of a running process over `seconds` with `perf stat` in the
// background; the result is empty where perf is missing or not allowed.
class PerfTaskClock {
public:
    PerfTaskClock(pid_t pid, int seconds, const QString& outputFile);
    std::optional<double> waitSeconds();

private:
    QString outputFile_;
    ChildProcess perf_;
};
