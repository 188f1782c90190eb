// The bell engine: the status tick, the scheme in force and the scheme list it comes from.
#include "bells/bell_engine.h"

#include "ui/user_message.h"
#include "bells/bell_journal.h"
#include "bells/scheme_turn.h"
#include "schemes/scheme_list_file.h"
#include "ui/clock.h"
#include "ui/clock_sync.h"
#include "ui/code_page.h"
#include "ui/program_folder.h"
#include "ui/regular_file.h"
#include "ui/second_timer.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <memory>

BellEngine* bellEngine = nullptr;

namespace {
constexpr qint64 kMaxSchemeFileSize = 64 * 1024;
constexpr qint64 kMaxListFileSize = 64 * 1024;

bool readScheme(const QString& path, SchemeTimes& into)
{
    const std::optional<QByteArray> bytes = readRegularFile(path, kMaxSchemeFileSize);
    if (!bytes)
        return false;
    parseSchemeLines(into, schemeFileLines(*bytes));
    return true;
}

// The bells' thread is stopped before the application goes, while everything it uses still exists.
void stopBellsAtExit()
{
    if (bellEngine)
        bellEngine->endBellThread();
}
} // namespace

BellEngine::BellEngine(QObject* parent)
    : QObject(parent), statusTimer(nullptr), musicTimer(nullptr), announcementPlayer(nullptr), musicPlayer(nullptr),
      bells_(new BellClock)
{
    bellEngine = this;
    silentDay_ = bells_->announcer->silentDay();
    statusTimer = bells_->statusTimer;
    musicTimer = bells_->announcer->musicTimer;
    announcementPlayer = bells_->announcer->announcementPlayer;
    musicPlayer = bells_->announcer->musicPlayer;
    connect(bells_, &BellClock::lessonsEnded, this, [this] { lessonsEnded_ = true; });
    connect(bells_, &BellClock::ticked, this, [this] {
        showStatus();
        // The next scheme in turn takes over once the end of lessons was shown.
        if (std::exchange(lessonsEnded_, false))
            nextSchemeInTurn();
    });
    connect(bells_->announcer, &Announcer::bellRecorded, this, &BellEngine::bellRecorded);
    // A clock that only moves when a test moves it gives a thread nothing to keep time by: the
    // bells then tick here, and a tick the test drives is over when its call returns.
    if (!appClock().movesByItself()) {
        bells_->setParent(this);
        return;
    }
    bellThread_ = new QThread(this);
    bellThread_->setObjectName(QStringLiteral("bells"));
    bells_->moveToThread(bellThread_);
    connect(bellThread_, &QThread::finished, bells_, &QObject::deleteLater);
    bellThread_->start(QThread::TimeCriticalPriority);
    qAddPostRoutine(stopBellsAtExit);
}

BellEngine::~BellEngine()
{
    endBellThread();
    if (bellEngine == this)
        bellEngine = nullptr;
}

void BellEngine::endBellThread()
{
    if (!bellThread_ || bellThread_->isFinished())
        return;
    bellThread_->quit();
    bellThread_->wait();
}

void BellEngine::setOptions(const BellOptions& options)
{
    options_ = options;
    onBells([b = bells_, o = options] { b->setOptions(o); });
}

void BellEngine::setSchemeNames(const QStringList& names)
{
    schemeNames_ = names;
    onBells([b = bells_, p = plan()] { b->follow(p, false); });
}

QString BellEngine::schemeFolder() const
{
    return programFolder() + (localSource_ ? QStringLiteral("/local") : QStringLiteral("/server"));
}

QString BellEngine::schemeFilePath(const QString& name) const { return schemeFolder() + u'/' + name + u".ini"; }

BellPlan BellEngine::plan() const { return {running_, day_.kind == CalendarDay::NoBells, inForce()}; }

void BellEngine::planChanged()
{
    adoptNextStatus_ = true;
    onBells([b = bells_, p = plan()] { b->follow(p, true); });
    emit schemeInForceChanged();
}

int BellEngine::schemeToRun(int chosen) const
{
    if (!options_.schemesInTurn || schemeNames_.isEmpty())
        return chosen;
    return schemeInTurnNow(std::clamp(schemeNumber_ - 1, 0, int(schemeNames_.size()) - 1));
}

QString BellEngine::schemeName() const { return schemeNames_.value(schemeNumber_ - 1); }

// The scheme the bells follow today: the calendar's, or the weekday scheme.
QString BellEngine::todaysScheme() const
{
    return day_.kind == CalendarDay::Scheme ? day_.scheme : schemeName();
}

SchemeInForce BellEngine::inForce() const
{
    const QString name = todaysScheme();
    return {name, int(schemeNames_.indexOf(name)) + 1, int(schemeNames_.size())};
}

void BellEngine::announceLessonStart() { ringNow(AnnouncementMoment::LessonStart); }

void BellEngine::announceBreak() { ringNow(AnnouncementMoment::Break); }

void BellEngine::announceEndOfLessons() { ringNow(AnnouncementMoment::EndOfLessons); }

void BellEngine::ringNow(AnnouncementMoment moment)
{
    onBells([a = bells_->announcer, moment, now = appClock().now(), scheme = inForce()] {
        a->announce(moment, now, scheme);
    });
}

void BellEngine::stopBreakMusic()
{
    onBells([a = bells_->announcer] { a->stopBreakMusic(); });
}

void BellEngine::musicTick()
{
    onBells([a = bells_->announcer] { a->musicTick(); });
}

void BellEngine::readMusicList()
{
    BellOptions o = options_;
    loadMusicList(o);
    setOptions(o);
    onBells([a = bells_->announcer] { a->playMusicFromFirstTrack(); });
}

Announcer::MusicState BellEngine::musicState() const { return bells_->announcer->musicState(); }

void BellEngine::setMusicVolume(int volume)
{
    BellOptions o = options_;
    o.musicVolume = volume;
    setOptions(o);
    onBells([a = bells_->announcer, volume] { a->setMusicVolume(volume); });
}

QString BellEngine::firstLine() const
{
    QStringList notes;
    if (noBellsToday())
        notes << QStringLiteral("без звонков до конца дня");
    if (!serverNote_.isEmpty())
        notes << serverNote_;
    return notes.isEmpty() ? todaysScheme() : QString(todaysScheme() + u" (" + notes.join(u", ") + u')');
}

void BellEngine::statusTick()
{
    onBells([b = bells_] { b->tick(); });
}

void BellEngine::showStatus()
{
    const QDateTime now = appClock().now();
    checkClockOncePerDay(now.date());
    if (now.date() != dayChosenOn_)
        followCalendar(now.date());
    if (day_.kind == CalendarDay::NoBells) {
        emit emptyDayShown(u"Каникулы\r\n" + (day_.comment.isEmpty() ? QStringLiteral("Звонков нет") : day_.comment));
        return;
    }

    const int secondOfDay = now.time().msecsSinceStartOfDay() / 1000;
    const int weekday = now.date().dayOfWeek();
    const LessonStatus s = computeLessonStatus(running_, weekday, secondOfDay);
    const StatusTexts texts{options_.firstLessonIsZero, listTexts_.afterLessonsLine1, listTexts_.beforeLessonsLine1};
    const QString text = firstLine() + u"\r\n" + statusSecondLine(s, running_, weekday, texts);
    if (s.status == NoStatus) {
        emit emptyDayShown(text);
        return;
    }
    if (adoptNextStatus_) {
        lastStatus_ = s.status;
        starLesson_ = s.lesson;
        adoptNextStatus_ = false;
    }
    if (s.status != AfterLessons)
        bellSoon_ = s.bellNear;
    emit statusShown(text);
    // The bells rang this change on their own tick, which came first.
    if (s.status != lastStatus_ || s.lesson != starLesson_) {
        lastStatus_ = s.status;
        starLesson_ = s.lesson;
        if (s.status == BeforeLessons || s.status == AfterLessons)
            bellSoon_ = false;
    }
}

void BellEngine::nextSchemeInTurn()
{
    // The calendar's scheme is the whole day's: the turn goes on from the weekday scheme tomorrow.
    if (!options_.schemesInTurn || schemeNames_.isEmpty() || day_.kind == CalendarDay::Scheme)
        return;
    // The next scheme, or a later one when the next one's day went by while the program slept.
    schemeNumber_ = schemeInTurnNow(schemeNumber_ % int(schemeNames_.size())) + 1;
    loadScheme(schemeName());
}

void BellEngine::previousScheme()
{
    if (schemeNames_.isEmpty())
        return;
    schemeNumber_ = schemeNumber_ - 1 < 1 ? int(schemeNames_.size()) : schemeNumber_ - 1;
    loadScheme(schemeName());
}

void BellEngine::nextScheme()
{
    if (schemeNames_.isEmpty())
        return;
    schemeNumber_ = schemeNumber_ + 1 > schemeNames_.size() ? 1 : schemeNumber_ + 1;
    loadScheme(schemeName());
}

void BellEngine::loadScheme(const QString& name)
{
    // On a day of the calendar's scheme the weekday scheme `name` only becomes the one to return to.
    if (readScheme(schemeFilePath(day_.kind == CalendarDay::Scheme ? day_.scheme : name), running_))
        planChanged();
}

void BellEngine::putSchemeInForce(const QString& name)
{
    loadScheme(name);
    planChanged();
    lastStatus_ = 0;
    onBells([b = bells_] { b->start(); });
    // The status is shown at once, not at the next turn of the second.
    showStatus();
}

void BellEngine::stopTick()
{
    onBells([b = bells_] { b->stop(); });
}

void BellEngine::loadSchemeList()
{
    stopTick();
    QStringList names;
    if (const auto bytes = readRegularFile(schemeFolder() + u"/spisok.ini", kMaxListFileSize)) {
        const SchemeListFile list = parseSchemeList(decodeLocalText(*bytes));
        names = usableNames(list.names);
        listTexts_ = list;
        listTexts_.names.clear();
    }
    schemeNames_ = names;
    readCalendar();
    day_ = {};
    if (schemeNames_.isEmpty()) {
        emit calendarChanged();
        emit schemeListLoaded();
        showListMessage(QStringLiteral("Список звонков пуст"));
        return;
    }
    int row = int(schemeNames_.indexOf(schemeToSelect_));
    if (schemeToSelect_.isEmpty() || row < 0)
        row = options_.schemesInTurn ? schemeInTurnNow(0) : 0;
    schemeNumber_ = row + 1;
    // The calendar first, so that the status shown at once is that of today's scheme.
    followCalendar(appClock().now().date());
    putSchemeInForce(schemeNames_[row]);
    emit schemeListLoaded();
}

// A name that is no plain file name is never used, so no file outside the scheme folder is read,
// written or deleted through it. The user hears of each such name once.
QStringList BellEngine::usableNames(const QStringList& names)
{
    const QStringList plain = plainFileNames(names);
    QStringList untold;
    for (const QString& name : names)
        if (!plain.contains(name) && !refusedNamesTold_.contains(name)) {
            refusedNamesTold_.insert(name);
            untold << shownName(name);
        }
    if (!untold.isEmpty())
        tellUser(u"Эти строки списка расписаний не годятся в имена файлов и пропущены:\r\n" + untold.join(u"\r\n"));
    return plain;
}

int BellEngine::schemeInTurnNow(int from) const
{
    QList<SchemeTimes> schemes(schemeNames_.size());
    for (qsizetype i = 0; i < schemeNames_.size(); ++i)
        readScheme(schemeFilePath(schemeNames_[i]), schemes[i]);
    const QDateTime now = appClock().now();
    return schemeInTurn(schemes, from, now.date().dayOfWeek(), now.time().msecsSinceStartOfDay() / 1000);
}

void BellEngine::showListMessage(const QString& text)
{
    if (schemeNames_.isEmpty())
        stopTick();
    emit listMessageShown(text);
}

void BellEngine::setServerNote(const QString& note)
{
    if (note == serverNote_)
        return;
    serverNote_ = note;
    emit serverNoteChanged(note);
}

void BellEngine::checkClockOncePerDay(const QDate& today)
{
    if (clockCheckedOn_ == today)
        return;
    clockCheckedOn_ = today;
    // Asking a time service may take a few hundred milliseconds; the strip and the first status
    // of a start do not wait for it.
    auto state = std::make_shared<ClockSyncState>();
    QThread* check = QThread::create([state] { *state = readClockSync(); });
    check->setObjectName(QStringLiteral("clock check"));
    checkingClock_ = true;
    // Delivered on this object's thread, and not at all once it is gone.
    connect(check, &QThread::finished, this, [this, state, today] {
        checkingClock_ = false;
        // The journal of today shows whether a start earlier today told it already.
        if (state->synchronised || BellJournal(programFolder() + u"/journal").holdsNote(today, kUnsyncedClockStart))
            return;
        const QString message = unsyncedClockMessage(*state);
        note(message);
        noticeUser(message);
    });
    connect(check, &QThread::finished, check, &QObject::deleteLater);
    check->start();
}

void BellEngine::readCalendar()
{
    calendar_ = readCalendarFile(schemeFolder() + u'/' + kCalendarName + u".ini");
    if (calendar_.tooLarge)
        tellOncePerDay(tooLargeCalendarMessage());
}

void BellEngine::reloadCalendar()
{
    readCalendar();
    followCalendar(appClock().now().date());
}

// Asked once a day and whenever the list or the calendar is read; never per tick.
void BellEngine::followCalendar(const QDate& date)
{
    if (date != dayChosenOn_)
        toldToday_.clear();
    dayChosenOn_ = date;
    for (const DamagedCalendarLine& line : std::as_const(calendar_.damaged))
        tellOncePerDay(damagedLineMessage(line));
    CalendarDay day = chooseDay(calendar_.exceptions, date, schemeNames_);
    SchemeTimes probe;
    if (day.kind == CalendarDay::Scheme && !readScheme(schemeFilePath(day.scheme), probe))
        day = {CalendarDay::Weekday, {}, day.comment, missingSchemeMessage(day.scheme, date)};
    if (!day.problem.isEmpty())
        tellOncePerDay(day.problem);
    if (day != day_) {
        day_ = day;
        // The new day's status is taken over without a bell, as after any change of scheme.
        loadScheme(schemeName());
        planChanged();
    }
    emit calendarChanged();
}

void BellEngine::tellOncePerDay(const QString& message)
{
    if (toldToday_.contains(message))
        return;
    toldToday_ << message;
    note(message);
    tellUser(message);
}

void BellEngine::note(const QString& text)
{
    onBells([a = bells_->announcer, text] { a->note(text); });
}

void BellEngine::setNoBellsToday(bool on)
{
    if (on == noBellsToday())
        return;
    const QDateTime now = appClock().now();
    silentDay_ = on ? now.date() : QDate();
    onBells([a = bells_->announcer, now, on] { a->switchOff(now, on); });
    if (on)
        stopBreakMusic();
}

bool BellEngine::noBellsToday() const { return silentDay_ == appClock().now().date(); }
