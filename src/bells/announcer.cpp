// Announcements at the status changes, their journal, and the break music.
#include "bells/announcer.h"

#include "app/shared_state.h"
#include "app/user_message.h"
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
    : QObject(parent), Timer1(new QTimer(this)), MediaPlayer1(createMediaPlayer(this)),
      MediaPlayer2(createMediaPlayer(this)), options_(options),
      journal_(std::make_unique<BellJournal>(adr + u"/journal"))
{
    // "No bells today" outlasts a restart on the same day.
    const QDate today = appClock().now().date();
    if (journal_->bellsSwitchedOff(today))
        silentDay_ = today;
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &Announcer::Timer1Timer);
    connect(MediaPlayer1, &MediaPlayer::soundStarted, this, &Announcer::announcementStarted);
    connect(MediaPlayer1, &MediaPlayer::failed, this, &Announcer::announcementFailed);
    connect(MediaPlayer1, &MediaPlayer::outputMissing, this,
            [this](const QString& device) { noteSoundOutput(outputMissingNote(device)); });
    connect(MediaPlayer1, &MediaPlayer::outputMuted, this, [this] { noteSoundOutput(outputMutedNote()); });
    connect(MediaPlayer2, &MediaPlayer::endOfMedia, this, &Announcer::musicTrackEnded);
    connect(MediaPlayer2, &MediaPlayer::failed, this, &Announcer::musicTrackFailed);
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
    const QString file = announcementFile(moment, announcementOptions(options_, scheme.number, scheme.count), adr,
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
    MediaPlayer1->setFile(file);
    MediaPlayer1->setVolume(options_.announcementVolume / 100.0);
    MediaPlayer1->setOutput(
        {options_.outputDevice, options_.volumeFloor, SoundRole::Event, kOtherSoundDuringBellPercent});
    MediaPlayer1->play();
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
    pending_->outcome = outcomeOf(MediaPlayer1->problem());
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
    if (Timer1->isActive())
        Timer1->stop();
    MediaPlayer2->stop();
}

void Announcer::setMusicVolume(int volume) { MediaPlayer2->setVolume(volume / 100.0); }

void Announcer::startBreakMusic()
{
    if (Timer1->isActive())
        return;
    mus_peremen = 1;
    Timer1->setInterval(7000);
    Timer1->start();
}

void loadVoiceLists(BellOptions& options)
{
    const char16_t* folders[] = {u"begin", u"peremena", u"end"};
    for (int i = 0; i < 3; ++i) {
        options.voiceFiles[i].clear();
        GetAllFiles(adr + u"/sound/1/" + QString::fromUtf16(folders[i]), options.voiceFiles[i]);
    }
}

void loadMusicList(BellOptions& options)
{
    options.Memo1 = folderOwnFiles(adr + u"/music");
    mus_pl2_num = -1;
    mus_pl2_kol = int(options.Memo1.size());
}

void Announcer::Timer1Timer()
{
    if (mus_pl2_kol > 0 && mus_peremen == 1) {
        mus_pl2_num = mus_pl2_num + 1 > mus_pl2_kol - 1 ? 0 : mus_pl2_num + 1;
        mus_peremen = 2;
        MediaPlayer2->setFile(options_.Memo1.value(mus_pl2_num));
        MediaPlayer2->setVolume(options_.musicVolume / 100.0);
        MediaPlayer2->setOutput({options_.outputDevice, 0, SoundRole::Music});
        MediaPlayer2->play();
        Timer1->setInterval(kMusicWatchMs);
    }
    if (!options_.breakMusic) {
        MediaPlayer2->stop();
        Timer1->stop();
    }
}

void Announcer::musicTrackEnded()
{
    if (mus_peremen != 2)
        return;
    mus_peremen = 1;
    // The next track follows at once, not at the next watch tick.
    if (Timer1->isActive())
        Timer1Timer();
}

void Announcer::musicTrackFailed()
{
    // The next music tick goes on with the following track.
    if (mus_peremen == 2)
        mus_peremen = 1;
}
