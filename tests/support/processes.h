#pragma once
// Programs that tests start beside the one under test: whether they are installed, and ending them.
#include <QProcess>
#include <QStandardPaths>

inline bool installed(const char* program)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty();
}

// SIGTERM, and SIGKILL when the process has not ended within `graceMs`.
inline void stop(QProcess& process, int graceMs = 5000)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(graceMs)) {
        process.kill();
        process.waitForFinished();
    }
}
