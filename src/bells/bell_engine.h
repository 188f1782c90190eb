#pragma once
#include "bells/bell_clock.h"
#include "bells/bell_options.h"
#include "bells/lesson_status.h"
#include "bells/school_calendar.h"
#include "schemes/scheme_list_file.h"

#include <QDate>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <memory>
#include <optional>

class QThread;
class QTimer;
class SecondTimer;

// The bells. Once a second the status tick finds where the school day stands in the scheme in
// force, says what to show, rings the bell of a status change and plays the break music. It reads
// the options value and the scheme list held here, never a window, so it also runs with no display.
//
// The ringing and the music are the bell clock's, which runs on a thread of its own so that no
// window's work (a page laid out, a timetable loaded, a modal question) can hold up a bell: the
// engine hands it copies of the plan and the options, and it says when a second turned, so that
// the engine shows the status. The rest of the engine lives on the windows' thread.
class BellEngine : public QObject {
    Q_OBJECT
public:
    explicit BellEngine(QObject* parent = nullptr);
    ~BellEngine() override;

    const BellOptions& options() const { return options_; }
    // The bells follow the new options from their next tick on.
    void setOptions(const BellOptions& options);
    // The scheme list of the current source, in its order; `schemeInForceNumber` is a position in it.
    const QStringList& schemeNames() const { return schemeNames_; }
    // The texts of the list shown before the first and after the last lesson (its names aside).
    const SchemeListFile& listTexts() const { return listTexts_; }
    void setListTexts(const SchemeListFile& texts) { listTexts_ = texts; }

    // The source of the schemes: the local folder, or the stored copy of the server's.
    bool localSource() const { return localSource_; }
    void setLocalSource(bool local) { localSource_ = local; }
    QString schemeFolder() const;
    QString schemeFilePath(const QString& name) const;

    // The scheme in force, as its file was read.
    const SchemeTimes& runningScheme() const { return running_; }
    // The 1-based position of the scheme in force in the list; 0 before a list was read.
    int schemeInForceNumber() const { return schemeNumber_; }
    void setSchemeInForceNumber(int number) { schemeNumber_ = number; }
    // The scheme to put in force when the list is read next, if the list still holds it.
    void selectAtNextListRead(const QString& name) { schemeToSelect_ = name; }
    const QString& schemeToSelect() const { return schemeToSelect_; }

    // The status shown last; a change of scheme or day takes the next one over without a bell.
    int lastStatus() const { return lastStatus_; }
    bool takesNextStatusOver() const { return adoptNextStatus_; }
    // A bell is less than two minutes away: a server refresh waits for it.
    bool bellSoon() const { return bellSoon_; }
    // The day's clock check still waits for the time services; what it finds is told when it ends.
    bool isCheckingClock() const { return checkingClock_; }
    void setSchemeNames(const QStringList& names);

    // The status tick: the bells' tick, then the status shown.
    void statusTick();
    // Shows the status of this moment; the bells are left to their own tick.
    void showStatus();
    // The status tick stops, and with it the bells, until a scheme is put in force again.
    void stopTick();
    // Ends the bells' thread for good, before the application goes.
    void endBellThread();
    // Reads the scheme `name` of the current source into the running scheme; its status is taken over silently.
    void loadScheme(const QString& name);
    // Puts the scheme in force and (re)starts the status tick; the caller has set `schemeInForceNumber`.
    void putSchemeInForce(const QString& name);
    // The position in the list of the scheme to run when the settings put one in force: with
    // schemes in turn the turn decides, counted from the running scheme, and a scheme the user
    // only selected to look at is not run; otherwise `chosen`.
    int schemeToRun(int chosen) const;
    // The status window's arrows: the previous or the next scheme of the list.
    void previousScheme();
    void nextScheme();
    QString schemeName() const;
    // The scheme the bells follow today, whose name heads the status.
    QString todaysScheme() const;

    // Reads the list file of the current source and puts a scheme in force: the one remembered in
    // `selectAtNextListRead`, else the first, or with schemes in turn the first whose day is still ahead.
    void loadSchemeList();
    // A message in place of the status while no scheme list is loaded; the status tick stops.
    void showListMessage(const QString& text);
    // A short note about the school server beside the scheme's name; empty clears it.
    void setServerNote(const QString& note);
    QString serverNote() const { return serverNote_; }

    // The calendar of the current source, as read with the list, and what it makes of today.
    const CalendarFile& calendar() const { return calendar_; }
    CalendarDay calendarDay() const { return day_; }
    // Reads the calendar file of the current source anew and follows it from this second on.
    void reloadCalendar();

    // "No bells today": the bells stay silent until midnight; the status is still shown and every
    // silenced bell is written in the journal.
    void setNoBellsToday(bool on);
    bool noBellsToday() const;

    // The announcements and the break music, as the options say; also "ring now".
    void announceLessonStart();
    void announceBreak();
    void announceEndOfLessons();
    // "Ring now": the moment's announcement at once, chosen as the options say, silenced day or not.
    void ringNow(AnnouncementMoment moment);
    void stopBreakMusic();
    void musicTick();
    void setMusicVolume(int volume);
    // Lists the music folder anew; the music then plays from its first track.
    void readMusicList();
    // Whether a break's music plays a track, waits for the next, or is silent. Only where the
    // bells tick on this thread, as under a clock that tests move.
    Announcer::MusicState musicState() const;

    // The bell clock's parts; they live on the bells' thread, so only the bell clock touches them.
    SecondTimer* statusTimer;       // status tick
    QTimer* musicTimer;            // break music
    MediaPlayer* announcementPlayer; // announcements
    MediaPlayer* musicPlayer; // break music

signals:
    // A status of the school day (statuses 1 to 4): both lines.
    void statusShown(const QString& text);
    // A day with no lesson at this moment (status 0).
    void emptyDayShown(const QString& text);
    // A message instead of a status, while no list is loaded.
    void listMessageShown(const QString& text);
    // The list, or the scheme in force, was read anew.
    void schemeListLoaded();
    // Another scheme, or another day's scheme, is in force.
    void schemeInForceChanged();
    void serverNoteChanged(const QString& note);
    // A bell that was due, as the journal records it.
    void bellRecorded(const QString& journalLine);
    // The calendar was read anew, or today's choice was made.
    void calendarChanged();

private:
    // Runs `f` on the bells' thread, in the order asked; at once when they tick on this thread.
    template <typename F>
    void onBells(F f)
    {
        QMetaObject::invokeMethod(bells_, std::move(f));
    }
    void note(const QString& text);
    // The scheme or the day in force changed: its status is taken over without a bell.
    void planChanged();
    BellPlan plan() const;
    SchemeInForce inForce() const;
    void nextSchemeInTurn();
    void checkClockOncePerDay(const QDate& today);
    void readCalendar();
    void followCalendar(const QDate& date);
    void tellOncePerDay(const QString& message);
    int schemeInTurnNow(int from) const;
    QString firstLine() const;
    QStringList usableNames(const QStringList& names);

    BellClock* bells_;
    QThread* bellThread_ = nullptr;
    BellOptions options_;
    QStringList schemeNames_;
    QDate silentDay_; // the day of "no bells today", as the bells were told
    SchemeTimes running_;
    int schemeNumber_ = 0;
    QString schemeToSelect_;
    SchemeListFile listTexts_;
    bool localSource_ = false;
    int lastStatus_ = 0;
    bool adoptNextStatus_ = true;
    bool bellSoon_ = false;
    int starLesson_ = 0; // the lesson of `lastStatus_`
    bool lessonsEnded_ = false; // the bells saw the last lesson of the scheme in force end
    QString serverNote_;
    QDate clockCheckedOn_;
    bool checkingClock_ = false;
    CalendarFile calendar_;
    CalendarDay day_;
    QDate dayChosenOn_;
    QStringList toldToday_; // calendar messages the user was given on `dayChosenOn_`
    QSet<QString> refusedNamesTold_;
};

extern BellEngine* bellEngine;
