#pragma once
#include "ui/clock.h"
#include "ui/media_player.h"
#include "ui/sound_file_check.h"

#include <QDateTime>
#include <QStringList>

// A player that plays nothing: it records what the program asks of it, and the test decides when
// a sound ends or fails.
class FakeMediaPlayer final : public MediaPlayer {
public:
    using MediaPlayer::MediaPlayer;

    void setFile(const QString& path) override
    {
        stop();
        file_ = path;
    }
    QString file() const override { return file_; }
    void setVolume(double volume) override { volume_ = volume; }
    double volume() const override { return volume_; }
    void setOutput(const SoundOutput& o) override { output = o; }
    void play() override
    {
        if (file_.isEmpty())
            return;
        if (refuseWith != Problem::None) {
            fail(refuseWith);
            return;
        }
        playing_ = true;
        started << file_;
        startedAt << appClock().now();
        emit soundStarted();
    }
    void stop() override { playing_ = false; }
    bool isPlaying() const override { return playing_; }
    qint64 position() const override { return 0; }
    qint64 duration() const override { return 0; }
    Problem problem() const override { return problem_; }

    // The sound that plays reaches its end, or turns out to be unplayable.
    void finish()
    {
        playing_ = false;
        emit endOfMedia();
    }
    void fail(Problem problem = Problem::Undecodable)
    {
        playing_ = false;
        problem_ = problem;
        emit failed();
    }

    QStringList started; // every file started, in order
    QList<QDateTime> startedAt; // ... and when, by the program's clock
    SoundOutput output; // as the program last set it
    Problem refuseWith = Problem::None; // set: every play() fails at once, as on a machine without sound

private:
    QString file_;
    double volume_ = 1.0;
    bool playing_ = false;
    Problem problem_ = Problem::None;
};

// A check of sound files that decodes nothing: it records what it was asked, and the test answers.
class FakeSoundFileCheck final : public SoundFileCheck {
public:
    using SoundFileCheck::SoundFileCheck;
    void check(const QStringList& files) override { asked << files; }
    QList<QStringList> asked;
};

// The last fake check made.
inline FakeSoundFileCheck*& fakeSoundFileCheck()
{
    static FakeSoundFileCheck* check = nullptr;
    return check;
}

// The windows created from now on get fake players, and the program a fake check of its sound files.
inline void useFakeMediaPlayers()
{
    setMediaPlayerFactory([](QObject* parent) { return new FakeMediaPlayer(parent); });
    setSoundFileCheckFactory([](QObject* parent) { return fakeSoundFileCheck() = new FakeSoundFileCheck(parent); });
}

inline FakeMediaPlayer* fake(MediaPlayer* player)
{
    return dynamic_cast<FakeMediaPlayer*>(player);
}
