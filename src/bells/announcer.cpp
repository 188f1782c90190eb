// Announcements at the status changes, their journal, and the break music.
#include "bells/announcer.h"

#include "ui/program_folder.h"
#include "ui/user_message.h"
#include "bells/bell_journal.h"
#include "bells/bell_options.h"
#include "bells/sound_output_notes.h"
#include "ui/clock.h"
#include "ui/file_listing.h"

#include <QRandomGenerator>
#include <QTimer>

namespace {
// While a track plays the music tick only has to notice the option switched off or a track that
// could not be played; the end of a track comes from the player itself.
constexpr int kMusicWatchMs = 1000;
// After a sleep or a clock change only a bell of the last few seconds still rings: the moment of
// the others is gone.
constexpr int kLateBellSeconds = 5;
// The other programs' sound while an announcement plays, in percent of its volume.
constexpr int kOtherSoundDuringBellPercent = 20;

BellOutcome outcomeOf(MediaPlayer::Problem problem)
{
    switch (problem) {
    case MediaPlayer::Problem::FileMissing:
        return BellOutcome::FileMissing;
    case MediaPlayer::Problem::NoAudioDevice:
        return BellOutcome::NoAudioDevice;
    default:
        return BellOutcome::Undecodable;
    }
}

// Outcomes the user must hear of: the bell was meant to sound and could not.
bool isFailure(BellOutcome o)
{
    return o == BellOutcome::NoAudioDevice || o == BellOutcome::FileMissing || o == BellOutcome::Undecodable
           || o == BellOutcome::NoFileChosen;
}
} // namespace

Announcer::Announcer(const BellOptions& options, QObject* parent)
    : QObject(parent), musicTimer(new QTimer(this)), announcementPlayer(createMediaPlayer(this)),
      musicPlayer(createMediaPlayer(this)), options_(options),
      journal_(std::make_unique<BellJournal>(programFolder() + u"/journal"))
{
    // "No bells today" outlasts a restart on the same day.
    const QDate today = appClock().now().date();
    if (journal_->bellsSwitchedOff(today))
        silentDay_ = today;
    musicTimer->setTimerType(Qt::PreciseTimer);
    connect(musicTimer, &QTimer::timeout, this, &Announcer::musicTick);
    connect(announcementPlayer, &MediaPlayer::soundStarted, this, &Announcer::announcementStarted);
    connect(announcementPlayer, &MediaPlayer::failed, this, &Announcer::announcementFailed);
    connect(announcementPlayer, &MediaPlayer::outputMissing, this,
            [this](const QString& device) { noteSoundOutput(outputMissingNote(device)); });
    connect(announcementPlayer, &MediaPlayer::outputMuted, this, [this] { noteSoundOutput(outputMutedNote()); });
    connect(musicPlayer, &MediaPlayer::endOfMedia, this, &Announcer::musicTrackEnded);
    connect(musicPlayer, &MediaPlayer::failed, this, &Announcer::musicTrackFailed);
}

Announcer::~Announcer() = default;

void Announcer::note(const QString& text) { tellIfUnwritten(journal_->note(appClock().now(), text)); }

void Announcer::switchOff(const QDateTime& when, bool off)
{
    silentDay_ = off ? when.date() : QDate();
    journal_->noteBellsSwitched(when, off);
}

void Announcer::skip(AnnouncementMoment moment, const QDateTime& planned, BellOutcome why,
                     const SchemeInForce& scheme)
{
    if (!journal_->holds(planned, momentName(moment)))
        record({momentName(moment), planned, {}, why, {}, scheme.name});
}

void Announcer::ring(AnnouncementMoment moment, const QDateTime& planned, bool ranAllAlong,
                     const SchemeInForce& scheme)
{
    if (journal_->holds(planned, momentName(moment)))
        return;
    BellRecord r{momentName(moment), planned, {}, BellOutcome::Muted, {}, scheme.name};
    if (planned.date() == silentDay_) {
        r.outcome = BellOutcome::NoBellsToday;
        record(r);
        return;
    }
    if (!options_.announcements) {
        record(r);
        return;
    }
    if (!ranAllAlong && planned.secsTo(appClock().now()) > kLateBellSeconds) {
        r.outcome = BellOutcome::LateAfterResume;
        record(r);
        return;
    }
    announce(moment, planned, scheme);
}

void Announcer::announce(AnnouncementMoment moment, const QDateTime& planned, const SchemeInForce& scheme)
{
    // The global generator is seeded by the system, so every run draws a different sequence.
    const QString file = announcementFile(moment, announcementOptions(options_, scheme.number, scheme.count), programFolder(),
                                          *QRandomGenerator::global());
    BellRecord r{momentName(moment), planned, {}, BellOutcome::Played, file, scheme.name};
    if (file.isEmpty()) {
        r.outcome = BellOutcome::NoFileChosen;
        record(r);
        return;
    }
    // An announcement replaced before it was heard was still started by the program.
    if (pending_) {
        pending_->played = appClock().now();
        record(*std::exchange(pending_, nullptr));
    }
    pending_ = std::make_unique<BellRecord>(r);
    announcementPlayer->setFile(file);
    announcementPlayer->setVolume(options_.announcementVolume / 100.0);
    announcementPlayer->setOutput(
        {options_.outputDevice, options_.volumeFloor, SoundRole::Event,
         options_.lowerOtherSound ? kOtherSoundDuringBellPercent : 100});
    announcementPlayer->play();
}

void Announcer::announcementStarted()
{
    if (!pending_)
        return;
    pending_->played = appClock().now();
    record(*std::exchange(pending_, nullptr));
}

void Announcer::announcementFailed()
{
    if (!pending_)
        return;
    pending_->outcome = outcomeOf(announcementPlayer->problem());
    record(*std::exchange(pending_, nullptr));
}

void Announcer::record(BellRecord r)
{
    tellIfUnwritten(journal_->append(r));
    emit bellRecorded(journalLine(r));
    if (isFailure(r.outcome) && journal_->firstFailureToday(r.planned.date(), r.outcome))
        tellUser(failureMessage(r));
}

// A line at every bell; the message once a day, also when the program was started again that day.
void Announcer::noteSoundOutput(const SoundOutputNote& n)
{
    const bool told = journal_->holdsNote(appClock().now().date(), n.line);
    note(n.line);
    if (!told)
        tellUser(n.message);
}

void Announcer::tellIfUnwritten(const std::optional<QString>& journalFailure)
{
    if (journalFailure && journal_->firstWriteFailureToday(appClock().now().date()))
        tellUser(journalFailureMessage(*journalFailure));
}

void Announcer::stopBreakMusic()
{
    if (musicTimer->isActive())
        musicTimer->stop();
    musicPlayer->stop();
}

void Announcer::setMusicVolume(int volume) { musicPlayer->setVolume(volume / 100.0); }

void Announcer::startBreakMusic()
{
    if (musicTimer->isActive())
        return;
    musicState_ = MusicState::NextTrackDue;
    musicTimer->setInterval(7000);
    musicTimer->start();
}

void loadVoiceLists(BellOptions& options)
{
    const char16_t* folders[] = {u"begin", u"peremena", u"end"};
    for (int i = 0; i < 3; ++i) {
        options.voiceFiles[i].clear();
        appendFolderFiles(programFolder() + u"/sound/1/" + QString::fromUtf16(folders[i]), options.voiceFiles[i]);
    }
}

void loadMusicList(BellOptions& options)
{
    options.musicFiles = folderOwnFiles(programFolder() + u"/music");
}

void Announcer::playMusicFromFirstTrack() { lastTrack_ = -1; }

void Announcer::musicTick()
{
    const int trackCount = int(options_.musicFiles.size());
    if (trackCount > 0 && musicState_ == MusicState::NextTrackDue) {
        lastTrack_ = lastTrack_ + 1 > trackCount - 1 ? 0 : lastTrack_ + 1;
        musicState_ = MusicState::Playing;
        musicPlayer->setFile(options_.musicFiles.value(lastTrack_));
        musicPlayer->setVolume(options_.musicVolume / 100.0);
        musicPlayer->setOutput({options_.outputDevice, 0, SoundRole::Music});
        musicPlayer->play();
        musicTimer->setInterval(kMusicWatchMs);
    }
    if (!options_.breakMusic) {
        musicPlayer->stop();
        musicTimer->stop();
    }
}

void Announcer::musicTrackEnded()
{
    if (musicState_ != MusicState::Playing)
        return;
    musicState_ = MusicState::NextTrackDue;
    // The next track follows at once, not at the next watch tick.
    if (musicTimer->isActive())
        musicTick();
}

void Announcer::musicTrackFailed()
{
    // The next music tick goes on with the following track.
    if (musicState_ == MusicState::Playing)
        musicState_ = MusicState::NextTrackDue;
}
