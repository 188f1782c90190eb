/*
 * Starts programs as child processes and measures what processes cost. ChildProcess spawns in its
 * constructor; after that exited() and wait() share pid_, status_ and reaped_, because the kernel
 * reports a child's end only once. The measuring functions read /proc anew at each call and give
 * zeros where it can't be opened. PerfTaskClock starts perf through a ChildProcess, and
 * waitSeconds() waits for it before reading its output file.
 */
#include "program_run.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {
constexpr int kGraceMs = 5000; // how long an ended program may take to go before it is killed

// Owns the bytes of a NULL-terminated array of C strings for exec.
class CStrings {
public:
    void add(const QByteArray& s) { bytes_.push_back(s); }
    // The pointers lead into bytes_ and each call rebuilds the list, so this object must live
    // until the spawn has returned.
    char** array()
    {
        pointers_.clear();
        for (QByteArray& b : bytes_)
            pointers_.push_back(b.data());
        pointers_.push_back(nullptr);
        return pointers_.data();
    }

private:
    std::vector<QByteArray> bytes_;
    std::vector<char*> pointers_;
};

// This process's environment with `extra` ("NAME=value") replacing or adding variables.
CStrings environmentWith(const QStringList& extra)
{
    CStrings env;
    for (char** e = environ; *e; ++e) {
        const QByteArray entry(*e);
        // The name keeps its '=': without it, an extra "PATHS=1" would also drop PATH.
        const QByteArray name = entry.left(entry.indexOf('=') + 1);
        const bool replaced = std::any_of(extra.begin(), extra.end(),
                                          [&](const QString& x) { return x.toUtf8().startsWith(name); });
        if (!replaced)
            env.add(entry);
    }
    for (const QString& x : extra)
        env.add(x.toUtf8());
    return env;
}

double kibToMiB(const QString& line)
{
    return line.split(u' ', Qt::SkipEmptyParts).value(1).toDouble() / 1024;
}
} // namespace

qint64 monotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

void sleepMs(int ms)
{
    const timespec t{ms / 1000, long(ms % 1000) * 1'000'000};
    nanosleep(&t, nullptr);
}

void sleepUntilSecondPhase(int ms)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const int phase = int(now.tv_nsec / 1'000'000);
    // With ms 200 and the clock 700 ms into the second, this sleeps (200 - 700 + 1000) % 1000 =
    // 500 ms. Adding 1000 keeps the sum from going negative for ms from 0 to 999.
    sleepMs((ms - phase + 1000) % 1000);
}

ChildProcess::ChildProcess(const QStringList& command, const QString& folder,
                           const QStringList& extraEnvironment)
{
    CStrings argv;
    for (const QString& arg : command)
        argv.add(QFile::encodeName(arg));
    CStrings env = environmentWith(extraEnvironment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, QFile::encodeName(folder).constData());
    startNs_ = monotonicNs();
    // posix_spawnp returns the error number itself; pid_ goes back to -1 then, so that started()
    // is false.
    if (posix_spawnp(&pid_, argv.array()[0], &actions, nullptr, argv.array(), env.array()) != 0)
        pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess()
{
    // A reaped pid must not be signalled: the system may have given it to another process.
    if (!started() || exited())
        return;
    kill(pid_, SIGTERM);
    for (int waited = 0; waited < kGraceMs && !exited(); waited += 10)
        sleepMs(10);
    if (!exited()) {
        kill(pid_, SIGKILL);
        // SIGKILL can't be caught or ignored, so this blocking wait comes to an end and leaves no
        // zombie.
        wait();
    }
}

// Doesn't block: waitpid gives 0 while the child runs. Once it returns the pid, status_ is final
// and reaped_ stops further calls. A child that never started counts as exited.
bool ChildProcess::exited()
{
    if (!started() || reaped_)
        return true;
    reaped_ = waitpid(pid_, &status_, WNOHANG) == pid_;
    return reaped_;
}

int ChildProcess::wait()
{
    // When exited() has already collected the child, its status is to be had only through
    // howItEnded().
    if (!started() || reaped_)
        return -1;
    pid_t r;
    do
        r = waitpid(pid_, &status_, 0);
    while (r < 0 && errno == EINTR);
    reaped_ = true;
    return r == pid_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

// Meaningful once exited() or wait() has collected the child: before that status_ is 0 and reads
// as "exit status 0".
QString ChildProcess::howItEnded() const
{
    if (WIFSIGNALED(status_))
        return u"signal " + QString::number(WTERMSIG(status_));
    return u"exit status " + QString::number(WEXITSTATUS(status_));
}

Memory memoryOf(pid_t pid)
{
    Memory m;
    QFile status(u"/proc/" + QString::number(pid) + u"/status");
    if (!status.open(QIODevice::ReadOnly))
        return m;
    for (const QString& line : QString::fromLatin1(status.readAll()).split(u'\n')) {
        if (line.startsWith(u"VmHWM:"))
            m.peakMiB = kibToMiB(line);
        else if (line.startsWith(u"VmRSS:"))
            m.residentMiB = kibToMiB(line);
        else if (line.startsWith(u"Threads:"))
            m.threads = line.mid(8).trimmed().toInt();
    }
    return m;
}

double runSecondsOf(pid_t pid)
{
    const QString tasks = u"/proc/" + QString::number(pid) + u"/task";
    qint64 ns = 0;
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks + u'/' + task + u"/schedstat");
        if (schedstat.open(QIODevice::ReadOnly))
            ns += schedstat.readAll().split(' ').value(0).toLongLong(); // the first field: on a CPU
    }
    return double(ns) / 1e9;
}

double cpuSecondsOf(pid_t pid)
{
    QFile stat(u"/proc/" + QString::number(pid) + u"/stat");
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // The command name in parentheses may hold spaces: the fields are counted after its end.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // The text after the closing parenthesis and its space starts with field 3, so field 14 has
    // index 11.
    constexpr int kUtime = 11; // fields 14 and 15 of the whole line
    constexpr int kStime = 12;
    if (fields.size() <= kStime)
        return 0;
    return double(fields[kUtime].toLongLong() + fields[kStime].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

// `sleep` sets how long perf counts. outputFile needs to be an absolute path: perf runs in "/",
// while waitSeconds() opens the file from this process's own folder.
PerfTaskClock::PerfTaskClock(pid_t pid, int seconds, const QString& outputFile)
    : outputFile_(outputFile),
      perf_({QStringLiteral("perf"), QStringLiteral("stat"), QStringLiteral("-x,"), QStringLiteral("-e"),
             QStringLiteral("task-clock"), QStringLiteral("-p"), QString::number(pid), QStringLiteral("-o"),
             outputFile, QStringLiteral("--"), QStringLiteral("sleep"), QString::number(seconds)},
            QStringLiteral("/"))
{
}

std::optional<double> PerfTaskClock::waitSeconds()
{
    if (!perf_.started() || perf_.wait() != 0)
        return std::nullopt;
    QFile out(outputFile_);
    if (!out.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A CSV line: "<milliseconds>,msec,task-clock,..."; "<not counted>" when perf could not count.
    static const QRegularExpression line(QStringLiteral("^([0-9.]+),msec,task-clock,"),
                                         QRegularExpression::MultilineOption);
    // The count need not be on the first line, so ^ matches at each line start.
    // "1500.25,msec,task-clock," gives 1.50025 s.
    const QRegularExpressionMatch m = line.match(QString::fromUtf8(out.readAll()));
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toDouble() / 1000;
}
