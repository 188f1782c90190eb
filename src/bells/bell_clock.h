#pragma once
#include "bells/announcer.h"
#include "bells/bell_options.h"
#include "bells/lesson_status.h"
#include "bells/scheme_file.h"

#include <QObject>
#include <memory>

class SecondTimer;

// What the bells follow: today's scheme and whether the calendar keeps the day silent. The bell
// engine hands a copy of it to the bell clock whenever it changes.
struct BellPlan {
    SchemeTimes times;
    bool noBellsDay = false; // a day of the calendar without bells
    SchemeInForce scheme;
};

// The bells' own time: once a second it finds where the school day stands in the plan, rings the
// bell of a status change and starts or stops the break music, and then tells the windows that a
// second has turned. It holds copies of everything it reads, so it can run on a thread of its own
// where no window's work can delay it; it is only ever called on that thread.
class BellClock : public QObject {
    Q_OBJECT
public:
    explicit BellClock(QObject* parent = nullptr);
    ~BellClock() override;

    // The plan from now on. With `adopt` the plan's status is taken over without a bell, as after
    // any change of scheme: the status it had at the last tick, so that a bell that falls due
    // since still rings; the status of the next tick when there was no recent tick.
    void follow(const BellPlan& plan, bool adopt);
    void setOptions(const BellOptions& options);
    void start();
    void stop();
    void tick();

    Announcer* announcer;
    SecondTimer* statusTimer; // the status tick

signals:
    // A second turned and its bell, if any, was given to the player.
    void ticked();
    // The last lesson of the scheme in force ended (not a status taken over after a change).
    void lessonsEnded();

private:
    struct TickGap;
    struct StatusChange;

    LessonStatus statusAt(const QDateTime& t) const;
    void takeOverStatus(const TickGap* previous, const QDateTime& now, const LessonStatus& s);
    QList<StatusChange> changesBetween(const QDateTime& from, const QDateTime& to) const;
    void ringChanges(const TickGap* previous, const QDateTime& now, const LessonStatus& s, bool ranAllAlong);
    void noteLessonsWithinBreak(int fromLesson, const StatusChange& to);

    BellOptions options_;
    BellPlan plan_;
    std::unique_ptr<TickGap> lastTick_;
    bool adopt_ = true;
    int status_ = 0; // the status the bells saw last, and its lesson
    int lesson_ = 0;
};
