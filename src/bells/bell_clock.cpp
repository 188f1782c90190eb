// The bells' own tick: status changes ring, and the break music follows the status.
#include "bells/bell_clock.h"

#include "bells/lesson_status.h"
#include "ui/clock.h"
#include "ui/second_timer.h"

namespace {
// How far the three clocks may drift apart between two ticks of a program that ran all along.
constexpr qint64 kTickSlackMs = 2000;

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

BellClock::BellClock(QObject* parent) : QObject(parent), Timer2(new SecondTimer(this))
{
    announcer = new Announcer(options_, this);
    connect(Timer2, &SecondTimer::timeout, this, &BellClock::tick);
}

BellClock::~BellClock() = default;

void BellClock::follow(const BellPlan& plan, bool adopt)
{
    plan_ = plan;
    adopt_ = adopt_ || adopt;
}

void BellClock::setOptions(const BellOptions& options) { options_ = options; }

void BellClock::start() { Timer2->start(); }

void BellClock::stop() { Timer2->stop(); }

void BellClock::tick()
{
    const Clock& clock = appClock();
    const TickGap tick = TickGap::now(clock);
    const bool ranAllAlong = lastTick_ && lastTick_->ranAllAlongUntil(tick);
    lastTick_ = std::make_unique<TickGap>(tick);
    const QDateTime now = tick.wall;
    const int tim = now.time().msecsSinceStartOfDay() / 1000;
    const LessonStatus s =
        plan_.noBellsDay ? LessonStatus{} : computeLessonStatus(plan_.zvon, now.date().dayOfWeek(), tim);
    if (plan_.noBellsDay)
        announcer->stopBreakMusic();
    if (s.status != NoStatus) {
        if (std::exchange(adopt_, false)) {
            status_ = s.status;
            lesson_ = s.lesson;
        }
        if (s.status != InBreak)
            announcer->stopBreakMusic();
        // A change of lesson under the same status (lessons without a break between them, or a
        // tick that came late across a whole break) is a change too.
        if (s.status != status_ || s.lesson != lesson_) {
            status_ = s.status;
            lesson_ = s.lesson;
            if (s.status != BeforeLessons)
                announcer->ring(momentOf(s.status), QDateTime(now.date(), QTime(0, 0).addSecs(s.bellMoment)),
                                ranAllAlong, plan_.scheme);
        }
        if (s.status == InBreak && options_.breakMusic && announcer->silentDay() != now.date())
            announcer->startBreakMusic();
    }
    emit ticked();
}
