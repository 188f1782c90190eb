#pragma once
#include "bells/announcement_choice.h"
#include "ui/media_player.h"

#include <QDateTime>
#include <QObject>
#include <memory>
#include <optional>

struct BellOptions;
struct BellRecord;
struct SoundOutputNote;
enum class BellOutcome;
class BellJournal;
class QTimer;

// The scheme in force when a bell rings: its name and its place in the list.
struct SchemeInForce {
    QString name;
    int number = 0; // 1-based
    int count = 0;
};

// Rings the bells and plays the break music as the options say, and keeps the journal of every
// bell that was due: played, or why not.
class Announcer : public QObject {
    Q_OBJECT
public:
    Announcer(const BellOptions& options, QObject* parent = nullptr);
    ~Announcer() override;

    // The bell of a status change that began at `planned`. While the program ran all along it
    // rings however late it comes; after a sleep or a clock change only while `planned` is a few
    // seconds old.
    // A bell the journal already holds for its day never rings again.
    void ring(AnnouncementMoment moment, const QDateTime& planned, bool ranAllAlong, const SchemeInForce& scheme);
    // The bell of `planned` did not ring, for `why`; the journal says so, once.
    void skip(AnnouncementMoment moment, const QDateTime& planned, BellOutcome why, const SchemeInForce& scheme);
    // Plays the moment's announcement now.
    void announce(AnnouncementMoment moment, const QDateTime& planned, const SchemeInForce& scheme);
    // The bells of the day of `when` are recorded as switched off instead of ringing, from `when`
    // on, or ring again; the journal notes the change.
    void switchOff(const QDateTime& when, bool off);
    QDate silentDay() const { return silentDay_; }
    // A line of the journal that is no bell.
    void note(const QString& text);

    // The break music: starts 7 seconds after it is asked for, then track after track.
    void startBreakMusic();
    void stopBreakMusic();
    void musicTick();
    void setMusicVolume(int volume);
    // A new music list plays from its first track on.
    void playMusicFromFirstTrack();
    enum class MusicState { Silent, NextTrackDue, Playing };
    MusicState musicState() const { return musicState_; }

    QTimer* musicTimer;            // break music
    MediaPlayer* announcementPlayer; // announcements
    MediaPlayer* musicPlayer; // break music

signals:
    // A bell that was due, as the journal records it.
    void bellRecorded(const QString& journalLine);

private:
    void record(BellRecord r);
    // A journal that cannot be written is told once a day, as a bell that cannot sound is.
    void tellIfUnwritten(const std::optional<QString>& journalFailure);
    void announcementStarted();
    void announcementFailed();
    void musicTrackEnded();
    void musicTrackFailed();
    void noteSoundOutput(const SoundOutputNote& n);

    const BellOptions& options_;
    std::unique_ptr<BellJournal> journal_;
    std::unique_ptr<BellRecord> pending_; // the announcement given to the player, until it sounds or fails
    QDate silentDay_;                     // the day of "no bells today"
    int lastTrack_ = -1;                  // the music track played last
    MusicState musicState_ = MusicState::Silent;
};

// Lists the voice files of the three moments of the program folder into the options.
void loadVoiceLists(BellOptions& options);
// Lists the break music into the options: the files of the music folder itself, none through a
// link or in a subfolder, so that a link to a large tree cannot hold up the program.
void loadMusicList(BellOptions& options);
