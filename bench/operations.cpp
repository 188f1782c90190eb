// The program's own operations, timed with Google Benchmark in one process that has created the
// real windows offscreen in a temporary program folder: the status tick, putting a scheme in force,
// reading the scheme list, the timetable's parse and load, the teacher list and free rooms at
// their limits, and showing hostile menu pages. Prints one table row per figure ("figure|value|—|—")
// for scripts/bench. Nothing here judges the figures.
#include "server/server_link.h"
#include "bells/bell_engine.h"
#include "app/window_wiring.h"
#include "status_strip/status_strip.h"
#include "schemes/scheme_list_file.h"
#include "server/server_urls.h"
#include "settings/settings_window.h"
#include "timetable/timetable_window.h"
#include "free_rooms/free_rooms.h"
#include "timetable/menu_page.h"
#include "timetable/menu_view.h"
#include "timetable/timetable_file.h"
#include "ui/code_page.h"
#include "ui/second_timer.h"
#include "ui/short_date.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTextBrowser>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "support/fake_clock.h"
#include "support/fake_media_player.h"
#include "support/hostile_menu_pages.h"
#include "support/running_program.h"
#include "timetable/school_server_thread.h"
#include "timetable_text.h"

namespace {
const QString kScheme = QStringLiteral("Обычный день");
const QDate kMonday(2025, 12, 15);
const char* const kWall = "wall"; // label of figures shown as wall time; the others show CPU time
const char* const kRssAdded = "rss_added_MiB"; // a counter printed as a row of its own

// What the benchmarks share: the running program, its clock and the school server it loads from.
struct Session {
    RunningProgram program;
    FakeClock clock{QDateTime(kMonday, QTime(8, 0))};
    SchoolServerThread server;

    Session()
    {
        QFile scheme(QStringLiteral(ZORVIK_ASSETS "/local/") + kScheme + u".ini");
        if (scheme.open(QIODevice::ReadOnly))
            program.folder.write(u"local/" + kScheme + u".ini", scheme.readAll());
        program.writeList({kScheme});
        useFakeMediaPlayers(); // announcements are recorded, not played: the tick's own cost is measured
        program.start();
        // Opened once, as after a user's first look at the timetable: the ticks then show the status
        // there too, and the timetable figures below use it.
        timetableWindow();
        bellEngine->statusTimer->stop(); // the benchmark drives the ticks
        server.useInProgram();
    }
};
std::unique_ptr<Session> session;

// Moves the clock one second on through the school hours of the scheme's weekdays, from half an
// hour before the first bell to twenty minutes after the last; then to the next school morning.
void advanceThroughSchoolHours(FakeClock& clock)
{
    static const QTime dayStart(8, 0);
    static const QTime dayEnd(14, 30);
    clock.advanceSeconds(1);
    if (clock.now().time() < dayEnd)
        return;
    QDate next = clock.now().date().addDays(1);
    while (next.dayOfWeek() > Qt::Friday)
        next = next.addDays(1);
    clock.set(QDateTime(next, dayStart));
}

// The strip's status tick as the second timer runs it, with the repaint it causes when the text
// changes. The ticks walk through school days, so lessons, breaks and bells take their share.
void statusTick(benchmark::State& state)
{
    for (auto _ : state) {
        advanceThroughSchoolHours(session->clock);
        bellEngine->statusTick();
        QCoreApplication::processEvents();
    }
    if (!statusStrip->statusText->text().startsWith(kScheme + u"\r\n"))
        state.SkipWithError("the strip shows no status: the figure would not be the tick's");
}

void loadFile(benchmark::State& state)
{
    for (auto _ : state)
        bellEngine->loadScheme(kScheme);
    if (bellEngine->runningScheme()[0][0] != u"8:30")
        state.SkipWithError("the scheme was not read");
}

QByteArray schemeListBytes()
{
    QString text =
        QStringLiteral("Уроки закончились.\r\n\r\n---\r\nУроки еще не начались. Ожидайте.\r\n\r\n---\r\n");
    for (int i = 1; i <= kMaxSchemes; ++i)
        text += u"Расписание звонков " + QString::number(i) + u"\r\n";
    return encodeLocalText(text);
}

void schemeListParse(benchmark::State& state)
{
    const QByteArray bytes = schemeListBytes();
    SchemeListFile list;
    for (auto _ : state) {
        list = parseSchemeList(decodeLocalText(bytes));
        benchmark::DoNotOptimize(list);
    }
    if (list.names.size() != kMaxSchemes)
        state.SkipWithError("the list was not read");
}

void timetableParse(benchmark::State& state, int lessons, int classes)
{
    const QString text = schoolTimetableText(lessons, classes);
    TimetableParse parsed;
    for (auto _ : state) {
        parsed = parseTimetable(text);
        benchmark::DoNotOptimize(parsed);
    }
    if (parsed.outcome != TimetableParse::Outcome::Loaded || parsed.timetable.classes != classes)
        state.SkipWithError("the timetable was not parsed");
}

// Publishes the timetable for the date in the timetable window's date field.
QString publishTimetable(const QString& text)
{
    openTimetableWindow->showDate(kMonday);
    const QString date = shortDateText(kMonday);
    session->server.publish(QStringLiteral("raspisanie/") + date + u".ini2", text);
    return date;
}

QString publishTimetable(int lessons, int classes)
{
    return publishTimetable(schoolTimetableText(lessons, classes));
}

// The teacher list at its longest: a timetable at the window's limits whose every cell names two
// teachers of its own, parsed, and the window's load with the list filled.
void teacherListParse(benchmark::State& state)
{
    const QString text = teacherPerCellTimetableText(kMaxTimetableLessons, kMaxTimetableClasses);
    TimetableParse parsed;
    for (auto _ : state) {
        parsed = parseTimetable(text);
        benchmark::DoNotOptimize(parsed);
    }
    if (parsed.timetable.teachers.size() != 2 * kMaxTimetableLessons * kMaxTimetableClasses)
        state.SkipWithError("the teachers were not all listed");
}

void teacherListLoad(benchmark::State& state)
{
    publishTimetable(teacherPerCellTimetableText(kMaxTimetableLessons, kMaxTimetableClasses));
    openTimetableWindow->loadTimetable();
    for (auto _ : state) {
        openTimetableWindow->loadTimetable();
        QCoreApplication::processEvents();
    }
    state.SetLabel(kWall);
    if (openTimetableWindow->teacherFilter->count() != 1 + 2 * kMaxTimetableLessons * kMaxTimetableClasses)
        state.SkipWithError("the teacher list was not filled");
}

// Free rooms at the limits: the longest rooms list taken, against a timetable at the window's limits.
void freeRooms(benchmark::State& state)
{
    const Timetable timetable =
        parseTimetable(schoolTimetableText(kMaxTimetableLessons, kMaxTimetableClasses)).timetable;
    const QStringList rooms = parseRoomList(roomsText(kMaxRooms));
    FreeRoomsTable table;
    for (auto _ : state) {
        table = freeRoomsTable(rooms, timetable);
        benchmark::DoNotOptimize(table);
    }
    if (table.rows.size() != kMaxTimetableLessons || !table.rows.first().contains(QString::number(100 + kMaxRooms - 1)))
        state.SkipWithError("the free rooms were not found");
}

// The timetable window's load as the user starts it: download from the school server on 127.0.0.1,
// parse, fill the grid and the teacher list, and paint. The first load, which grows the grid, is
// not timed: every later load of a timetable this size reuses the grid.
void timetableLoad(benchmark::State& state, int lessons, int classes)
{
    publishTimetable(lessons, classes);
    openTimetableWindow->loadTimetable();
    for (auto _ : state) {
        openTimetableWindow->loadTimetable();
        QCoreApplication::processEvents();
    }
    state.SetLabel(kWall);
    if (openTimetableWindow->shownClasses != classes || openTimetableWindow->shownLessons != lessons || openTimetableWindow->gridCells.texts[1][1].isEmpty())
        state.SkipWithError("the grid was not filled");
}

// The resident memory of this process, in MiB.
double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// The first showing of a timetable at the window's limits in a window that has shown none: what
// the user waits for, and the memory it takes and keeps (a counter, printed as a row of its own).
void firstTimetableAtTheLimits(benchmark::State& state)
{
    publishTimetable(kMaxTimetableLessons, kMaxTimetableClasses);
    const double before = residentMiB();
    for (auto _ : state) {
        openTimetableWindow->loadTimetable();
        openTimetableWindow->grab();
        QCoreApplication::processEvents();
    }
    state.counters[kRssAdded] = residentMiB() - before;
    state.SetLabel(kWall);
    if (openTimetableWindow->shownClasses != kMaxTimetableClasses || openTimetableWindow->shownLessons != kMaxTimetableLessons)
        state.SkipWithError("the grid was not filled");
}

// Scrolling a timetable at the limits: one step right and one down, and the repaint of what shows.
void scrollTimetable(benchmark::State& state)
{
    QAbstractScrollArea* grid = openTimetableWindow->timetableGrid;
    int step = 0;
    for (auto _ : state) {
        ++step;
        grid->horizontalScrollBar()->setValue(step * 54 % grid->horizontalScrollBar()->maximum());
        grid->verticalScrollBar()->setValue(step * 35 % grid->verticalScrollBar()->maximum());
        grid->viewport()->grab();
    }
    if (grid->horizontalScrollBar()->maximum() == 0 || grid->verticalScrollBar()->maximum() == 0)
        state.SkipWithError("the timetable did not need scrolling");
}

// The download alone, to tell how much of the load is the network.
void timetableDownload(benchmark::State& state, int lessons, int classes)
{
    const QString url = serverLink->fileUrl(timetablePath(publishTimetable(lessons, classes)));
    QString text;
    for (auto _ : state)
        text = serverLink->fetchText(url);
    state.SetLabel(kWall);
    if (!text.startsWith(u"rasp||"))
        state.SkipWithError("the timetable was not downloaded");
}

// A menu page as the window shows it: simplified, laid out at the menu's size and painted.
void menuPageShown(benchmark::State& state, const QString& page)
{
    QTextBrowser* web = openTimetableWindow->menuBrowser;
    web->resize(480, 700);
    for (auto _ : state) {
        openTimetableWindow->showDocument(web, page);
        web->grab();
    }
    if (!web->toPlainText().startsWith(QString::fromUtf16(kMenuSimplifiedLine)))
        state.SkipWithError("the page was not simplified");
}

template <typename... Args>
void add(const std::string& figure, Args&&... args)
{
    benchmark::RegisterBenchmark(figure.c_str(), std::forward<Args>(args)...)->Unit(benchmark::kMicrosecond);
}

template <typename... Args>
void addWall(const std::string& figure, Args&&... args)
{
    benchmark::RegisterBenchmark(figure.c_str(), std::forward<Args>(args)...)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
}

void registerBenchmarks()
{
    add("status tick and repaint, CPU per tick", statusTick);
    add("loadScheme (read a scheme and put it in force)", loadFile);
    add("spisok.ini parse (10 schemes)", schemeListParse);
    const std::string limits = std::to_string(kMaxTimetableClasses) + " classes × " +
                               std::to_string(kMaxTimetableLessons) + " lessons";
    benchmark::RegisterBenchmark(("first timetable shown, " + limits + ": download, parse, grid, paint").c_str(),
                                 firstTimetableAtTheLimits)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime()
        ->Iterations(1);
    add("timetable scrolled one column and one row, " + limits + ", repainted", scrollTimetable);
    for (const int classes : {40, 200}) {
        const std::string size = std::to_string(classes) + " classes × 10 lessons";
        add("timetable parse, " + size, timetableParse, 10, classes);
        addWall("timetable load, " + size + ": download, parse, grid fill, paint", timetableLoad, 10,
                classes);
        addWall("  of which the download from 127.0.0.1, " + size, timetableDownload, 10, classes);
    }
    add("timetable parse, " + limits + ", a teacher list of " +
            std::to_string(2 * kMaxTimetableLessons * kMaxTimetableClasses) + " names",
        teacherListParse);
    addWall("timetable load of the same: download, parse, grid fill, teacher list, paint", teacherListLoad);
    add("free rooms, " + std::to_string(kMaxRooms) + " rooms × " + limits, freeRooms);
    for (const auto& [name, page] : hostileMenuPages())
        add("menu page shown (simplified, laid out, painted): " + name.toStdString(), menuPageShown, page);
}

QString durationText(double microseconds)
{
    if (microseconds >= 1000)
        return QString::number(microseconds / 1000, 'f', 2) + u" ms";
    return QString::number(microseconds, 'f', microseconds < 10 ? 2 : 1) + u" µs";
}

// One table row per figure; per-operation figures have no floor.
class RowReporter final : public benchmark::BenchmarkReporter {
    static QString valueText(const Run& run)
    {
        if (run.error_occurred)
            return u"failed: " + QString::fromStdString(run.error_message);
        if (run.report_label == kWall)
            return durationText(run.GetAdjustedRealTime()) + u" wall";
        return durationText(run.GetAdjustedCPUTime()) + u" CPU";
    }

public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            std::printf("%s|%s|—|—\n", run.run_name.function_name.c_str(),
                        valueText(run).toUtf8().constData());
            if (const auto rss = run.counters.find(kRssAdded); rss != run.counters.end() && !run.error_occurred)
                std::printf("  of which resident memory added, kept after it (MiB)|%.1f|—|—\n", double(rss->second));
        }
        std::fflush(stdout);
    }
};
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    session = std::make_unique<Session>();
    registerBenchmarks();
    RowReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    session.reset();
    return 0;
}
