// The real player decodes the file with libsndfile, or with QAudioDecoder where libsndfile does
// not read it, and streams the samples to the sound server through libpulse. QMediaPlayer was not
// used: on GStreamer it cut the first part of short sounds, which would swallow the first word of
// an announcement. Qt Multimedia is for that fallback only, in a module of its own: it brings Qt
// Network and Kerberos, and its decoder GStreamer, with their threads and libraries.
// Decoding runs on one audio thread shared by all players, so a window that blocks for a moment (a
// download, a folder listing) does not starve the sound card. That half is the sound module's
// (ui/playback.h), opened with the audio thread at the first sound.
#include "ui/media_player.h"

#include "ui/playback.h"
#include "ui/sound_module.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>

namespace {
QThread* audioThread = nullptr;

void stopAudioThread()
{
    audioThread->quit();
    audioThread->wait();
    delete audioThread;
    audioThread = nullptr;
}

QThread* sharedAudioThread()
{
    if (!audioThread) {
        audioThread = new QThread;
        audioThread->setObjectName(QStringLiteral("audio"));
        audioThread->start();
        qAddPostRoutine(stopAudioThread);
    }
    return audioThread;
}

// The player the windows hold: keeps the file, the volume and the playing flag on the window's thread
// and hands the work to its Playback on the audio thread, made at the first sound.
class DecodingPlayer final : public MediaPlayer {
    Q_OBJECT
public:
    using MediaPlayer::MediaPlayer;
    ~DecodingPlayer() override
    {
        if (playback_)
            playback_->deleteLater();
    }

    void setFile(const QString& path) override
    {
        stop();
        file_ = path;
    }
    QString file() const override { return file_; }

    void setVolume(double volume) override
    {
        volume_ = std::clamp(volume, 0.0, 1.0);
        if (playback_)
            QMetaObject::invokeMethod(playback_, [p = playback_, v = volume_] { p->setVolume(v); });
    }
    double volume() const override { return volume_; }
    void setOutput(const SoundOutput& output) override { output_ = output; }

    void play() override
    {
        if (file_.isEmpty())
            return;
        playing_ = true;
        const int run = ++run_;
        if (!playback_ && !makePlayback()) {
            // Without the module no output can be opened; told after play() returns, as every failure.
            QMetaObject::invokeMethod(
                this, [this, run] { fail(run, Problem::NoAudioDevice); }, Qt::QueuedConnection);
            return;
        }
        QMetaObject::invokeMethod(playback_, [p = playback_, f = file_, v = volume_, o = output_, run] { p->start(f, v, o, run); });
    }

    void stop() override
    {
        if (!playing_)
            return;
        playing_ = false;
        ++run_;
        if (playback_)
            QMetaObject::invokeMethod(playback_, [p = playback_] { p->stop(); });
    }

    bool isPlaying() const override { return playing_; }
    // Figures of an earlier run are not this file's.
    qint64 position() const override { return isShown() ? playback_->positionMs.load() : 0; }
    qint64 duration() const override { return isShown() ? playback_->durationMs.load() : 0; }
    Problem problem() const override { return problem_; }

private:
    // False when the sound module cannot be opened.
    bool makePlayback()
    {
        playback_ = createPlayback();
        if (!playback_)
            return false;
        playback_->moveToThread(sharedAudioThread());
        connect(playback_, &Playback::ended, this, [this](int run) { settle(run, &MediaPlayer::endOfMedia); });
        connect(playback_, &Playback::failed, this, &DecodingPlayer::fail);
        connect(playback_, &Playback::outputMissing, this, [this](int run, const QString& device) {
            if (run == run_)
                emit outputMissing(device);
        });
        connect(playback_, &Playback::outputMuted, this, [this](int run) {
            if (run == run_)
                emit outputMuted();
        });
        connect(playback_, &Playback::started, this, [this](int run) {
            if (run == run_ && playing_)
                emit soundStarted();
        });
        return true;
    }

    bool isShown() const { return playback_ && playback_->shownRun == run_; }

    void fail(int run, Problem problem)
    {
        if (run == run_)
            problem_ = problem;
        settle(run, &MediaPlayer::failed);
    }

    void settle(int run, void (MediaPlayer::*signal)())
    {
        if (run != run_ || !playing_)
            return;
        playing_ = false;
        emit(this->*signal)();
    }

    Playback* playback_ = nullptr;
    QString file_;
    double volume_ = 1.0;
    SoundOutput output_;
    bool playing_ = false;
    int run_ = 0;
    Problem problem_ = Problem::None;
};

MediaPlayerFactory& currentFactory()
{
    static MediaPlayerFactory factory;
    return factory;
}
} // namespace

MediaPlayer* createMediaPlayer(QObject* parent)
{
    if (const MediaPlayerFactory& factory = currentFactory())
        return factory(parent);
    return new DecodingPlayer(parent);
}

void setMediaPlayerFactory(MediaPlayerFactory factory)
{
    currentFactory() = std::move(factory);
}

#include "media_player.moc"
