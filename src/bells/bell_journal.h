#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <set>

// What became of a bell that was due.
enum class BellOutcome {
    Played,          // it started to play
    Muted,           // "Оповещение" is off
    LateAfterResume, // its moment passed while the computer slept or the clock jumped
    NoAudioDevice,
    FileMissing,
    Undecodable, // the file is broken or of a format that cannot be played
    NoFileChosen,
    NoBellsToday, // the bells are switched off for the day
    Skipped,      // the next bell of the day was already due when its moment came
    WithinBreak,  // the lesson lies wholly inside the break before it, so it never begins
};

struct BellRecord {
    QString moment;    // "begin", "peremena" or "end"
    QDateTime planned; // when the bell was due
    QDateTime played;  // when it started to play; invalid when it did not
    BellOutcome outcome = BellOutcome::Played;
    QString file;   // the sound file, empty when none was chosen
    QString scheme; // the scheme in force
};

// One line of the journal, without its line end, e.g.
// "08:30:00 начало урока, схема «Основная»: прозвенел в 08:30:02, файл /school/sound/2/begin.mp3".
QString journalLine(const BellRecord& r);
// The cause in words, e.g. "нет звукового устройства"; "прозвенел" for a bell that played.
QString outcomeText(BellOutcome o);
// The fix in words, for the message the user gets once a day; `file`, when given, is named in the
// advice for a missing or unplayable file. Empty for a bell that played.
QString outcomeAdvice(BellOutcome o, const QString& file = QString());
// The whole message about a bell that did not play: when, the cause and the fix.
QString failureMessage(const BellRecord& r);
// The message about a journal that cannot be written, with the reason a write gave and the fix.
QString journalFailureMessage(const QString& reason);

// A text file a day under the journal folder ("2026-12-15.txt"), one line a record, in UTF-8 with
// LF: it is read on this computer, unlike the school's files. Days written in the school's code
// page with CR LF are still read. A month of days is kept. The journal
// never writes or removes through a symbolic link in the place of its folder or of a day's file.
class BellJournal {
  public:
    // `folder` is the program folder's "journal"; it is made on the first write.
    explicit BellJournal(QString folder);

    // Appends the record to the file of its planned day. Returns the reason when it failed.
    std::optional<QString> append(const BellRecord& r);
    // Appends any other line worth keeping (the clock not synchronised, the bells switched off for
    // the day) to the file of the day of `when`.
    std::optional<QString> note(const QDateTime& when, const QString& text);
    // True the first time a kind of failure is seen on a day, so that the user is told once a day.
    // Always false for a bell that played.
    bool firstFailureToday(const QDate& day, BellOutcome o);
    // True the first time on a day that the journal itself could not be written.
    bool firstWriteFailureToday(const QDate& day);

    // Whether a line noted on `day` begins with `textStart`: what the user was told that day, also
    // before the program was started again.
    bool holdsNote(const QDate& day, QStringView textStart) const;

    // Records that the bells were switched off for the rest of the day, or on again.
    std::optional<QString> noteBellsSwitched(const QDateTime& when, bool off);
    // Whether the bells of `day` were switched off and not on again, as the day's file says, so
    // that a start later that day keeps them off.
    bool bellsSwitchedOff(const QDate& day) const;
    // Whether the file of the bell's day already holds a line for the bell of this moment, so
    // that a bell recorded once, rung or not, never rings again that day.
    bool holds(const QDateTime& planned, const QString& moment) const;

    // The file that holds the lines of `day`.
    QString fileOfDay(const QDate& day) const;

  private:
    QStringList linesOfDay(const QDate& day) const;
    std::optional<QString> appendLine(const QDate& day, const QString& line);
    void removeDaysBefore(const QDate& oldestKept) const;
    void startFailureDay(const QDate& day);

    QString folder_;
    QDate failureDay_;
    std::set<BellOutcome> toldToday_;
    bool writeFailureTold_ = false;
};
