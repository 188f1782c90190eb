// The bells' own tick: status changes ring, and the break music follows the status.
#include "bells/bell_clock.h"

#include "bells/bell_journal.h"
#include "bells/lesson_status.h"
#include "ui/clock.h"
#include "ui/second_timer.h"

namespace {
// How far the three clocks may drift apart between two ticks of a program that ran all along.
constexpr qint64 kTickSlackMs = 2000;
// How long ago the last tick may be for a new plan to take over its status rather than the status
// of now: the time a list takes to be read or downloaded anew.
constexpr qint64 kTakeOverSeconds = 120;
constexpr int kSecondsPerDay = 24 * 60 * 60;

int secondsOfDay(const QDateTime& t)
{
    return t.time().msecsSinceStartOfDay() / 1000;
}

AnnouncementMoment momentOf(int status)
{
    return status == InLesson ? AnnouncementMoment::LessonStart
           : status == InBreak ? AnnouncementMoment::Break
                               : AnnouncementMoment::EndOfLessons;
}
} // namespace

// The three clocks at the previous tick. When the wall clock, the monotonic clock and the boot
// clock all moved alike since then, the program ran all along (perhaps late, on a busy machine);
// otherwise the clock was set or the computer slept.
struct BellClock::TickGap {
    QDateTime wall;
    qint64 monotonicMs;
    qint64 bootMs;

    static TickGap now(const Clock& c) { return {c.now(), c.monotonicMs(), c.bootMs()}; }
    bool ranAllAlongUntil(const TickGap& later) const
    {
        const qint64 monotonic = later.monotonicMs - monotonicMs;
        return std::abs(wall.msecsTo(later.wall) - monotonic) <= kTickSlackMs
               && std::abs(later.bootMs - bootMs - monotonic) <= kTickSlackMs;
    }
};

BellClock::BellClock(QObject* parent) : QObject(parent), statusTimer(new SecondTimer(this))
{
    announcer = new Announcer(options_, this);
    connect(statusTimer, &SecondTimer::timeout, this, &BellClock::tick);
}

BellClock::~BellClock() = default;

void BellClock::follow(const BellPlan& plan, bool adopt)
{
    plan_ = plan;
    adopt_ = adopt_ || adopt;
}

void BellClock::setOptions(const BellOptions& options) { options_ = options; }

void BellClock::start() { statusTimer->start(); }

void BellClock::stop() { statusTimer->stop(); }

LessonStatus BellClock::statusAt(const QDateTime& t) const
{
    if (plan_.noBellsDay)
        return {};
    return computeLessonStatus(plan_.times, t.date().dayOfWeek(), secondsOfDay(t));
}

void BellClock::tick()
{
    const TickGap tick = TickGap::now(appClock());
    const std::unique_ptr<TickGap> previous = std::exchange(lastTick_, std::make_unique<TickGap>(tick));
    const bool ranAllAlong = previous && previous->ranAllAlongUntil(tick);
    const QDateTime now = tick.wall;
    const LessonStatus s = statusAt(now);
    if (plan_.noBellsDay)
        announcer->stopBreakMusic();
    if (s.status != NoStatus) {
        if (std::exchange(adopt_, false))
            takeOverStatus(ranAllAlong ? previous.get() : nullptr, now, s);
        if (s.status != InBreak)
            announcer->stopBreakMusic();
        // A change of lesson under the same status (lessons without a break between them, or a
        // tick that came late across a whole break) is a change too.
        if (s.status != status_ || s.lesson != lesson_) {
            ringChanges(previous.get(), now, s, ranAllAlong);
            status_ = s.status;
            lesson_ = s.lesson;
            if (s.status == AfterLessons)
                emit lessonsEnded();
        }
        if (s.status == InBreak && options_.breakMusic && announcer->silentDay() != now.date())
            announcer->startBreakMusic();
    }
    emit ticked();
}

// A new plan takes over the status it had at the last tick, when that tick was a moment ago on a
// clock that ran all along, so that a bell due since then rings; otherwise the status of now.
void BellClock::takeOverStatus(const TickGap* previous, const QDateTime& now, const LessonStatus& s)
{
    const bool recent = previous && previous->wall.secsTo(now) <= kTakeOverSeconds;
    const LessonStatus before = recent ? statusAt(previous->wall) : s;
    status_ = before.status;
    lesson_ = before.lesson;
}

struct BellClock::StatusChange {
    QDate day;
    LessonStatus status;
};

// The changes of the plan's status after `from` up to `to`, on their day and the day before: a
// gap of days is a computer that was off, whose earlier days are not the plan's.
QList<BellClock::StatusChange> BellClock::changesBetween(const QDateTime& from, const QDateTime& to) const
{
    QList<StatusChange> changes;
    if (plan_.noBellsDay || from >= to)
        return changes;
    for (QDate day = std::max(from.date(), to.date().addDays(-1)); day <= to.date(); day = day.addDays(1)) {
        const int first = day == from.date() ? secondsOfDay(from) : -1;
        const int last = day == to.date() ? secondsOfDay(to) : kSecondsPerDay - 1;
        for (const LessonStatus& s : statusChangesBetween(plan_.times, day.dayOfWeek(), first, last))
            changes.append({day, s});
    }
    return changes;
}

// Every bell that fell due since the last tick gets a line in the journal: the last one rings (as
// late as `Announcer::ring` allows), the ones before it were passed by.
void BellClock::ringChanges(const TickGap* previous, const QDateTime& now, const LessonStatus& s,
                            bool ranAllAlong)
{
    // The clock set back: the status of now was passed already, and its bells ring as time passes
    // them again, unless the journal holds them.
    if (previous && now < previous->wall)
        return;
    QList<StatusChange> changes = previous ? changesBetween(previous->wall, now) : QList<StatusChange>{};
    // Without changes on the way (a first tick) the status of now is the change.
    const auto isNow = [&](const StatusChange& c) {
        return c.day == now.date() && c.status.status == s.status && c.status.lesson == s.lesson;
    };
    const bool stepByStep = !changes.isEmpty() && isNow(changes.last());
    if (!stepByStep)
        changes = {{now.date(), s}};
    const BellOutcome passedBy = ranAllAlong ? BellOutcome::Skipped : BellOutcome::LateAfterResume;
    for (qsizetype i = 0; i < changes.size(); ++i) {
        const LessonStatus& c = changes[i].status;
        if (stepByStep)
            noteLessonsWithinBreak(i > 0 ? changes[i - 1].status.lesson : lesson_, changes[i]);
        if (c.status == BeforeLessons)
            continue;
        const QDateTime planned(changes[i].day, QTime(0, 0).addSecs(c.bellMoment));
        if (i + 1 < changes.size())
            announcer->skip(momentOf(c.status), planned, passedBy, plan_.scheme);
        else
            announcer->ring(momentOf(c.status), planned, ranAllAlong, plan_.scheme);
    }
}

// Every lesson passed by between two statuses next to each other lay wholly inside a break, and so
// never began: the journal says so in place of its lesson start.
void BellClock::noteLessonsWithinBreak(int fromLesson, const StatusChange& to)
{
    if (fromLesson <= 0 || to.status.status == BeforeLessons)
        return;
    const int lastPassed = to.status.status == InLesson ? to.status.lesson - 1 : to.status.lesson;
    const int weekday = to.day.dayOfWeek();
    for (int lesson = fromLesson + 1; lesson <= lastPassed; ++lesson) {
        const int start = timeOfDaySeconds(plan_.times[lesson - 1][3 * (weekday - 1)]);
        announcer->skip(AnnouncementMoment::LessonStart, QDateTime(to.day, QTime(0, 0).addSecs(start)),
                        BellOutcome::WithinBreak, plan_.scheme);
    }
}
