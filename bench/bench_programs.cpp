// The real executable and the floor (a bare Qt Widgets label, bench/bare_label.cpp) started as
// separate processes in the same run, in turn, each in a prepared folder: start-up to the first
// text and its CPU, memory through the first events of a day (ready, the first bell heard, the settings
// window opened and closed), and the CPU of an idle minute. Prints one table row per figure
// ("figure|Зорвик|floor|ratio") for scripts/bench. Nothing here judges the figures.
//
//   bench_programs [--runs N] [--idle-seconds S] [--program-folder DIR]
//
// The idle minute is measured over S seconds (60 unless given) and scaled to a minute. With
// --program-folder the program of another build's folder is measured, to compare two versions.
#include "program_run.h"
#include "support/sound_server.h"
#include "schemes/scheme_list_file.h"
#include "ui/code_page.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {
// A lesson from 0:00 to 23:59 every day: the strip shows a status all day and no bell rings
// while the figures are taken.
const QString kScheme = QStringLiteral("Весь день");
constexpr int kStartTimeoutMs = 15000;
constexpr int kAfterStatusMs = 2000; // settling time before the memory is read
constexpr int kIdleSettleMs = 3000;
// The first bell: its longest sound (4 s), the start of the audio output and the settling after it.
constexpr int kBellMs = 8000;
// A window opened or closed, and the settling after it.
constexpr int kWindowMs = 3000;

struct Program {
    QString executable;
    QString folder;
    QString statusPrefix; // the status text starts with it
};

struct StartFigures {
    double firstTextMs = 0;
    double statusTextMs = 0;
    double peakMiB = 0;
    double cpuSeconds = 0; // until the status text
};

struct Samples {
    std::vector<double> firstTextMs, statusTextMs, peakMiB, cpuSeconds;
    int failures = 0;
};

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

bool copyFolder(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target))
            return false;
    }
    return true;
}

// A copy of the built program folder, without settings of an earlier start, whose list holds one
// all-day scheme.
bool prepareProgramFolder(const QString& built, const QString& folder)
{
    if (!copyFolder(built, folder))
        return false;
    QFile::remove(folder + u"/data.bcs");
    SchemeListFile list;
    list.names = {kScheme};
    const QString allDay = QStringLiteral("0:00:23:59:1439: :").repeated(7);
    QString scheme = allDay + u"\r\n";
    for (int i = 1; i < 10; ++i)
        scheme += QStringLiteral(" :").repeated(42) + u"\r\n";
    return writeFile(folder + u"/local/spisok.ini", encodeLocalText(schemeListText(list))) &&
           writeFile(folder + u"/local/" + kScheme + u".ini", encodeLocalText(scheme));
}

// The paint probe's notes: "paint <ns>" and "text <ns>" lines.
qint64 probeNote(const QString& file, QStringView what)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QString& line : QString::fromLatin1(f.readAll()).split(u'\n'))
        if (line.startsWith(what + u' '))
            return line.mid(what.size() + 1).toLongLong();
    return 0;
}

// The program started with the paint probe preloaded.
std::unique_ptr<ChildProcess> startProbed(const Program& p, const QString& probeFile,
                                          const QStringList& environment = {})
{
    QFile::remove(probeFile);
    return std::make_unique<ChildProcess>(
        QStringList{p.executable}, p.folder,
        QStringList{u"LD_PRELOAD=" + QStringLiteral(PAINT_PROBE_LIBRARY), u"ZORVIK_PROBE_OUT=" + probeFile,
                    u"ZORVIK_PROBE_TEXT=" + p.statusPrefix} +
            environment);
}

// When the status text was first painted (CLOCK_MONOTONIC, ns); 0 when not within the time-out.
qint64 waitForStatusText(ChildProcess& child, const QString& probeFile)
{
    const qint64 deadline = monotonicNs() + qint64(kStartTimeoutMs) * 1'000'000;
    qint64 statusNs = 0;
    while (child.started() && !child.exited() && monotonicNs() < deadline &&
           (statusNs = probeNote(probeFile, u"text")) == 0)
        sleepMs(2);
    return statusNs;
}

std::optional<StartFigures> measureStart(const Program& p, const QString& probeFile)
{
    const std::unique_ptr<ChildProcess> child = startProbed(p, probeFile);
    const qint64 statusNs = waitForStatusText(*child, probeFile);
    if (statusNs == 0)
        return std::nullopt;
    StartFigures f;
    f.cpuSeconds = runSecondsOf(child->pid());
    sleepMs(kAfterStatusMs);
    f.firstTextMs = double(probeNote(probeFile, u"paint") - child->startNs()) / 1e6;
    f.statusTextMs = double(statusNs - child->startNs()) / 1e6;
    f.peakMiB = memoryOf(child->pid()).peakMiB;
    return f;
}

void addSample(Samples& s, const std::optional<StartFigures>& f)
{
    if (!f) {
        ++s.failures;
        return;
    }
    s.firstTextMs.push_back(f->firstTextMs);
    s.statusTextMs.push_back(f->statusTextMs);
    s.peakMiB.push_back(f->peakMiB);
    s.cpuSeconds.push_back(f->cpuSeconds);
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void printRow(const QString& figure, double zorvik, double floor, int decimals)
{
    const QString ratio = floor > 0 ? u"×" + QString::number(zorvik / floor, 'f', 1) : QStringLiteral("—");
    std::printf("%s|%s|%s|%s\n", figure.toUtf8().constData(),
                QString::number(zorvik, 'f', decimals).toUtf8().constData(),
                QString::number(floor, 'f', decimals).toUtf8().constData(), ratio.toUtf8().constData());
    std::fflush(stdout);
}

// A figure that has no floor.
void printValue(const QString& figure, double zorvik, int decimals)
{
    std::printf("%s|%s|—|—\n", figure.toUtf8().constData(),
                QString::number(zorvik, 'f', decimals).toUtf8().constData());
    std::fflush(stdout);
}

void printFailure(const QString& figure, const QString& why)
{
    std::printf("%s|failed: %s|—|—\n", figure.toUtf8().constData(), why.toUtf8().constData());
    std::fflush(stdout);
}

// Both programs started in turn, `runs` times each after one start that is not counted (it makes
// the settings database, as a first start does, and fills the disk cache). The strip's tick comes
// at the turn of each wall-clock second, so the starts are spread evenly over the second: the wait
// for the first tick then counts with its average, not with whatever the rhythm of the runs gives.
void measureStarts(const Program& zorvik, const Program& floor, int runs, const QString& probeFile)
{
    measureStart(zorvik, probeFile);
    measureStart(floor, probeFile);
    Samples z, f;
    for (int i = 0; i < runs; ++i) {
        const int phaseMs = (2 * i + 1) * 500 / runs;
        sleepUntilSecondPhase(phaseMs);
        addSample(z, measureStart(zorvik, probeFile));
        sleepUntilSecondPhase(phaseMs);
        addSample(f, measureStart(floor, probeFile));
    }
    const QString of = u", median of " + QString::number(runs);
    if (z.failures || f.failures) {
        printFailure(u"start-up" + of,
                     QString::number(z.failures + f.failures) + u" starts showed no status text");
        if (z.firstTextMs.empty() || f.firstTextMs.empty())
            return;
    }
    printRow(u"start-up to the first window text painted (ms" + of + u')', median(z.firstTextMs),
             median(f.firstTextMs), 0);
    printRow(u"start-up to the first status text painted (ms" + of + u')', median(z.statusTextMs),
             median(f.statusTextMs), 0);
    printRow(u"peak RSS, 2 s after the status text (MiB" + of + u')', median(z.peakMiB), median(f.peakMiB),
             1);
    printRow(u"start CPU, to the first status text (ms" + of + u')', median(z.cpuSeconds) * 1000,
             median(f.cpuSeconds) * 1000, 1);
}

// A later start of the program that hands `words` to the running one, and its end.
void askRunningProgram(const Program& p, const QStringList& words, const QStringList& environment)
{
    ChildProcess(QStringList{p.executable} + words, p.folder, environment).wait();
}

// Seconds of sound above silence in what the null sink got.
double audibleSeconds(const Pcm& pcm)
{
    constexpr int kSilence = 200; // about -44 dB
    qsizetype loud = 0;
    for (qsizetype i = 0; i < pcm.samples(); ++i)
        loud += std::abs(pcm.at(i)) > kSilence;
    return double(loud) / 2 / 44100;
}

// One start of each program, side by side; Зорвик then goes through the first events of its day:
// the first bell, heard through the null sink of a sound server of the bench's own, and the settings
// window, opened and closed.
void measureFirstEvents(const Program& zorvik, const Program& floor, const QString& work)
{
    SoundServer sound;
    if (const QString failure = sound.start(); !failure.isEmpty()) {
        printFailure(QStringLiteral("memory through the first bell"), failure);
        return;
    }
    const QString closeRequest = work + u"/close-request";
    const QStringList soundServer{u"PULSE_SERVER=" + sound.address()};
    // Only Зорвик's probe takes the close requests.
    const QStringList environment = soundServer + QStringList{u"ZORVIK_PROBE_CLOSE=" + closeRequest};
    const QString zProbe = work + u"/probe-zorvik.txt";
    const QString fProbe = work + u"/probe-floor.txt";
    const std::unique_ptr<ChildProcess> z = startProbed(zorvik, zProbe, environment);
    const bool zReady = waitForStatusText(*z, zProbe) != 0;
    const std::unique_ptr<ChildProcess> f = startProbed(floor, fProbe, soundServer);
    const bool fReady = waitForStatusText(*f, fProbe) != 0;
    if (!zReady || !fReady) {
        printFailure(QStringLiteral("memory through the first bell"), QStringLiteral("no status text"));
        return;
    }
    sleepMs(kAfterStatusMs);
    const Memory ready = memoryOf(z->pid());
    const Memory floorReady = memoryOf(f->pid());

    Recorder recorder(sound.address());
    recorder.waitUntilRecording();
    askRunningProgram(zorvik, {QStringLiteral("--ring"), QStringLiteral("begin")}, environment);
    QTest::qWait(kBellMs); // the recorder reads while waiting
    const double heard = audibleSeconds(recorder.stop());
    const Memory afterBell = memoryOf(z->pid());

    askRunningProgram(zorvik, {QStringLiteral("--settings")}, environment);
    sleepMs(kWindowMs);
    const Memory settingsOpen = memoryOf(z->pid());
    writeFile(closeRequest, "SettingsWindow");
    sleepMs(kWindowMs);
    const Memory settingsClosed = memoryOf(z->pid());

    printRow(QStringLiteral("RSS before the first sound (MiB)"), ready.residentMiB, floorReady.residentMiB,
             1);
    printRow(QStringLiteral("threads before the first sound"), ready.threads, floorReady.threads, 0);
    printValue(QStringLiteral("the first bell heard through the null sink (s of sound)"), heard, 2);
    printRow(QStringLiteral("RSS after the first announcement (MiB)"), afterBell.residentMiB,
             floorReady.residentMiB, 1);
    printRow(QStringLiteral("threads after the first announcement"), afterBell.threads, floorReady.threads,
             0);
    printRow(QStringLiteral("RSS with the settings window open (MiB)"), settingsOpen.residentMiB,
             floorReady.residentMiB, 1);
    printRow(QStringLiteral("RSS after the settings window was opened and closed (MiB; beside it: just "
                            "before it was opened)"),
             settingsClosed.residentMiB, afterBell.residentMiB, 1);
}

bool bothRunning(ChildProcess& zorvik, ChildProcess& floor, const QString& when)
{
    for (auto [process, name] :
         {std::pair{&zorvik, QStringLiteral("Зорвик")}, std::pair{&floor, QStringLiteral("the floor")}})
        if (process->exited()) {
            printFailure(QStringLiteral("CPU of one idle minute"),
                         name + u" ended " + when + u" (" + process->howItEnded() + u')');
            return false;
        }
    return true;
}

// Both programs run side by side through the same idle stretch, so that they share its conditions.
void measureIdle(const Program& zorvik, const Program& floor, int seconds, const QString& work)
{
    ChildProcess z({zorvik.executable}, zorvik.folder);
    ChildProcess f({floor.executable}, floor.folder);
    sleepMs(kIdleSettleMs);
    if (!bothRunning(z, f, QStringLiteral("before the idle minute")))
        return;
    const double zBefore = cpuSecondsOf(z.pid());
    const double fBefore = cpuSecondsOf(f.pid());
    PerfTaskClock zPerf(z.pid(), seconds, work + u"/perf-zorvik.csv");
    PerfTaskClock fPerf(f.pid(), seconds, work + u"/perf-floor.csv");
    const std::optional<double> zCounted = zPerf.waitSeconds();
    const std::optional<double> fCounted = fPerf.waitSeconds();
    if (!bothRunning(z, f, QStringLiteral("during the idle minute")))
        return;
    const bool byPerf = zCounted && fCounted;
    const double zCpu = byPerf ? *zCounted : cpuSecondsOf(z.pid()) - zBefore;
    const double fCpu = byPerf ? *fCounted : cpuSecondsOf(f.pid()) - fBefore;
    const double toMinute = 60.0 / seconds;
    const QString how = byPerf ? QStringLiteral("perf task-clock") : QStringLiteral("/proc utime+stime");
    const QString over = seconds == 60 ? QString() : u", measured over " + QString::number(seconds) + u" s";
    printRow(u"CPU of one idle minute, strip ticking (s, " + how + over + u')', zCpu * toMinute,
             fCpu * toMinute, 3);
    printRow(QStringLiteral("steady RSS, after the idle minute (MiB)"), memoryOf(z.pid()).residentMiB,
             memoryOf(f.pid()).residentMiB, 1);
}

int optionValue(const QStringList& args, const QString& name, int fallback)
{
    const qsizetype at = args.indexOf(name);
    bool ok = false;
    const int value = at >= 0 ? args.value(at + 1).toInt(&ok) : 0;
    return ok && value > 0 ? value : fallback;
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = optionValue(args, QStringLiteral("--runs"), 7);
    const int idleSeconds = optionValue(args, QStringLiteral("--idle-seconds"), 60);
    const qsizetype folderAt = args.indexOf(QStringLiteral("--program-folder"));
    const QString built = folderAt >= 0 ? args.value(folderAt + 1) : QStringLiteral(ZORVIK_FOLDER);

    QTemporaryDir work;
    const QString zorvikFolder = work.filePath(QStringLiteral("zorvik"));
    const QString floorFolder = work.filePath(QStringLiteral("floor"));
    if (!work.isValid() || !prepareProgramFolder(built, zorvikFolder) || !QDir().mkpath(floorFolder)) {
        std::fprintf(stderr, "bench_programs: cannot prepare the program folders in %s\n",
                     qPrintable(work.path()));
        return 1;
    }
    // The strip paints its two lines joined by a line feed.
    const Program zorvik{zorvikFolder + u"/zorvik", zorvikFolder, kScheme + u"\n"};
    const Program floor{QStringLiteral(BARE_LABEL_EXECUTABLE), floorFolder, QStringLiteral("Время\r\n")};
    measureStarts(zorvik, floor, runs, work.filePath(QStringLiteral("probe.txt")));
    measureFirstEvents(zorvik, floor, work.path());
    measureIdle(zorvik, floor, idleSeconds, work.path());
    return 0;
}
