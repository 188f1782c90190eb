// The bell engine: the status tick, the scheme in force and the scheme list it comes from.
#include "bells/bell_engine.h"

#include "app/shared_state.h"
#include "app/user_message.h"
#include "bells/scheme_turn.h"
#include "schemes/scheme_list_file.h"
#include "ui/clock.h"
#include "ui/clock_sync.h"
#include "ui/code_page.h"
#include "ui/regular_file.h"
#include "ui/second_timer.h"

#include <QTimer>

BellEngine* bellEngine = nullptr;

namespace {
constexpr qint64 kMaxSchemeFileSize = 64 * 1024;
constexpr qint64 kMaxListFileSize = 64 * 1024;
constexpr qint64 kMaxCalendarFileSize = 256 * 1024;
// How far the three clocks may drift apart between two ticks of a program that ran all along.
constexpr qint64 kTickSlackMs = 2000;

bool readScheme(const QString& name, Zvon& into)
{
    const std::optional<QByteArray> bytes = readRegularFile(schemeFilePath(name), kMaxSchemeFileSize);
    if (!bytes)
        return false;
    parseSchemeLines(into, schemeFileLines(*bytes));
    return true;
}
} // namespace

// The three clocks at the previous tick. When the wall clock, the monotonic clock and the boot
// clock all moved alike since then, the program ran all along (perhaps late, on a busy machine);
// otherwise the clock was set or the computer slept.
struct BellEngine::TickGap {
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

BellEngine::BellEngine(QObject* parent)
    : QObject(parent), announcer(new Announcer(options, this)), Timer2(new SecondTimer(this)),
      Timer1(announcer->Timer1), MediaPlayer1(announcer->MediaPlayer1), MediaPlayer2(announcer->MediaPlayer2)
{
    bellEngine = this;
    connect(Timer2, &SecondTimer::timeout, this, &BellEngine::Soob);
    connect(announcer, &Announcer::bellRecorded, this, &BellEngine::bellRecorded);
}

BellEngine::~BellEngine()
{
    if (bellEngine == this)
        bellEngine = nullptr;
}

QString BellEngine::schemeName() const { return schemeNames.value(shem_num - 1); }

// The scheme the bells follow today: the calendar's, or the weekday scheme.
QString BellEngine::todaysScheme() const
{
    return day_.kind == CalendarDay::Scheme ? day_.scheme : schemeName();
}

SchemeInForce BellEngine::inForce() const
{
    const QString name = todaysScheme();
    return {name, int(schemeNames.indexOf(name)) + 1, int(schemeNames.size())};
}

void BellEngine::announceLessonStart()
{
    announcer->announce(AnnouncementMoment::LessonStart, appClock().now(), inForce());
}

void BellEngine::announceBreak() { announcer->announce(AnnouncementMoment::Break, appClock().now(), inForce()); }

void BellEngine::announceEndOfLessons()
{
    announcer->announce(AnnouncementMoment::EndOfLessons, appClock().now(), inForce());
}

void BellEngine::ringNow(AnnouncementMoment moment) { announcer->announce(moment, appClock().now(), inForce()); }

void BellEngine::setMusicVolume(int volume)
{
    options.musicVolume = volume;
    announcer->setMusicVolume(volume);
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

void BellEngine::Soob()
{
    const QDateTime now = appClock().now();
    const TickGap tick = TickGap::now(appClock());
    const bool ranAllAlong = lastTick_ && lastTick_->ranAllAlongUntil(tick);
    lastTick_ = std::make_unique<TickGap>(tick);
    checkClockOncePerDay(now.date());
    if (now.date() != dayChosenOn_)
        followCalendar(now.date());
    if (day_.kind == CalendarDay::NoBells) {
        stopBreakMusic();
        emit emptyDayShown(u"Каникулы\r\n" + (day_.comment.isEmpty() ? QStringLiteral("Звонков нет") : day_.comment));
        return;
    }

    const int tim = now.time().msecsSinceStartOfDay() / 1000;
    const int den = now.date().dayOfWeek();
    const LessonStatus s = computeLessonStatus(zvon, den, tim);
    const QString text =
        firstLine() + u"\r\n" + statusSecondLine(s, zvon, den, StatusTexts{nul_ur, zakonch1, zakonch3});
    if (s.status == NoStatus) {
        emit emptyDayShown(text);
        return;
    }
    if (start_prog == 1) {
        star_status = s.status;
        starLesson_ = s.lesson;
        start_prog = 0;
    }
    if (s.status != AfterLessons)
        stop_obnov_spis = s.bellNear ? 1 : 0;
    emit statusShown(text);
    if (s.status != InBreak)
        stopBreakMusic();
    // A change of lesson under the same status (lessons without a break between them, or a tick
    // that came late across a whole break) is a change too.
    if (s.status != star_status || s.lesson != starLesson_) {
        star_status = s.status;
        starLesson_ = s.lesson;
        if (s.status == BeforeLessons || s.status == AfterLessons)
            stop_obnov_spis = 0;
        if (s.status != BeforeLessons)
            announcer->ring(s.status == InLesson  ? AnnouncementMoment::LessonStart
                            : s.status == InBreak ? AnnouncementMoment::Break
                                                  : AnnouncementMoment::EndOfLessons,
                            QDateTime(now.date(), QTime(0, 0).addSecs(s.bellMoment)), ranAllAlong, inForce());
        if (s.status == AfterLessons)
            nextSchemeInTurn();
    }
    if (s.status == InBreak && options.breakMusic && !noBellsToday())
        announcer->startBreakMusic();
}

void BellEngine::nextSchemeInTurn()
{
    // The calendar's scheme is the whole day's: the turn goes on from the weekday scheme tomorrow.
    if (!options.schemesInTurn || schemeNames.isEmpty() || day_.kind == CalendarDay::Scheme)
        return;
    // The next scheme, or a later one when the next one's day went by while the program slept.
    shem_num = schemeInTurnNow(shem_num % int(schemeNames.size())) + 1;
    LoadFile(schemeName());
}

void BellEngine::Image1Click()
{
    if (schemeNames.isEmpty())
        return;
    shem_num = shem_num - 1 < 1 ? int(schemeNames.size()) : shem_num - 1;
    LoadFile(schemeName());
}

void BellEngine::Image2Click()
{
    if (schemeNames.isEmpty())
        return;
    shem_num = shem_num + 1 > schemeNames.size() ? 1 : shem_num + 1;
    LoadFile(schemeName());
}

void BellEngine::LoadFile(const QString& im)
{
    // On a day of the calendar's scheme the weekday scheme `im` only becomes the one to return to.
    if (readScheme(day_.kind == CalendarDay::Scheme ? day_.scheme : im, zvon))
        start_prog = 1;
}

void BellEngine::putSchemeInForce(const QString& name)
{
    LoadFile(name);
    start_prog = 1;
    star_status = 0;
    Timer2->start();
}

void BellEngine::loadSchemeList()
{
    Timer2->stop();
    QStringList names;
    if (const auto bytes = readRegularFile(schemeFolder() + u"/spisok.ini", kMaxListFileSize)) {
        const SchemeListFile list = parseSchemeList(decodeLocalText(*bytes));
        zakonch1 = list.zakonch1;
        zakonch2 = list.zakonch2;
        zakonch3 = list.zakonch3;
        zakonch4 = list.zakonch4;
        names = usableNames(list.names);
    }
    schemeNames = names;
    readCalendar();
    day_ = {};
    if (schemeNames.isEmpty()) {
        emit calendarChanged();
        emit schemeListLoaded();
        showListMessage(QStringLiteral("Список звонков пуст"));
        return;
    }
    int row = int(schemeNames.indexOf(tek_spis));
    if (tek_spis.isEmpty() || row < 0)
        row = options.schemesInTurn ? schemeInTurnNow(0) : 0;
    shem_num = row + 1;
    putSchemeInForce(schemeNames[row]);
    followCalendar(appClock().now().date());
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
    QList<Zvon> schemes(schemeNames.size());
    for (qsizetype i = 0; i < schemeNames.size(); ++i)
        readScheme(schemeNames[i], schemes[i]);
    const QDateTime now = appClock().now();
    return schemeInTurn(schemes, from, now.date().dayOfWeek(), now.time().msecsSinceStartOfDay() / 1000);
}

void BellEngine::showListMessage(const QString& text)
{
    if (schemeNames.isEmpty())
        Timer2->stop();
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
    const ClockSyncState state = readClockSync();
    if (state.synchronised)
        return;
    const QString message = unsyncedClockMessage(state);
    announcer->note(message);
    tellUser(message);
}

void BellEngine::readCalendar()
{
    const auto bytes = readRegularFile(schemeFolder() + u'/' + kCalendarName + u".ini", kMaxCalendarFileSize);
    calendar_ = bytes ? parseCalendar(decodeLocalText(*bytes)) : CalendarFile{};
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
    CalendarDay day = chooseDay(calendar_.exceptions, date, schemeNames);
    Zvon probe;
    if (day.kind == CalendarDay::Scheme && !readScheme(day.scheme, probe))
        day = {CalendarDay::Weekday, {}, day.comment, missingSchemeMessage(day.scheme, date)};
    if (!day.problem.isEmpty())
        tellOncePerDay(day.problem);
    if (day != day_) {
        day_ = day;
        // The new day's status is taken over without a bell, as after any change of scheme.
        LoadFile(schemeName());
        start_prog = 1;
    }
    emit calendarChanged();
}

void BellEngine::tellOncePerDay(const QString& message)
{
    if (toldToday_.contains(message))
        return;
    toldToday_ << message;
    announcer->note(message);
    tellUser(message);
}

void BellEngine::setNoBellsToday(bool on)
{
    if (on == noBellsToday())
        return;
    announcer->silence(on ? appClock().now().date() : QDate());
    announcer->note(on ? QStringLiteral("Звонки на сегодня отключены") : QStringLiteral("Звонки снова включены"));
    if (on)
        stopBreakMusic();
}

bool BellEngine::noBellsToday() const { return announcer->silentDay() == appClock().now().date(); }
