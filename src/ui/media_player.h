#pragma once
#include <QObject>
#include <QString>
#include <functional>

// What a sound is to the sound server, so that desktop volume mixers and a school's sound policy
// can tell a bell from music.
enum class SoundRole { Event, Music };

// Where a player's sounds go out.
struct SoundOutput {
    QString device;        // the sound server's name of the output; empty: the server's default
    int floorPercent = 0;  // a muted or quieter output is raised to this level while a sound plays; 0: never touched
    SoundRole role = SoundRole::Event;
    int othersPercent = 100; // the other programs' sound on the output is lowered to this share while a sound plays
};

// Plays one sound file at a time through the system's audio output. Starting returns at once and
// the sound plays on. A file that is missing, unreadable or not audio, and an audio output that is
// absent or fails, are not errors for the caller: nothing sounds, `failed` follows, and the next
// file plays normally.
class MediaPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Why the last file could not be played.
    enum class Problem { None, FileMissing, NoAudioDevice, Undecodable };

    // Stops what plays and makes `path` the file of the next `play`; an empty path clears it.
    virtual void setFile(const QString& path) = 0;
    virtual QString file() const = 0;
    // 0.0 (silent) to 1.0 (full); applies at once, also to the sound that plays.
    virtual void setVolume(double volume) = 0;
    virtual double volume() const = 0;
    // For the sounds started from now on.
    virtual void setOutput(const SoundOutput& output) = 0;
    // Plays the file from its start; does nothing without a file.
    virtual void play() = 0;
    // Stops the sound; harmless without a file or when nothing plays.
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    // Milliseconds from the start of the file; the duration is 0 until it is known.
    virtual qint64 position() const = 0;
    virtual qint64 duration() const = 0;
    // Meaningful after `failed`.
    virtual Problem problem() const = 0;

signals:
    // The first samples of the file go to the audio output.
    void soundStarted();
    // The file has played to its last sample.
    void endOfMedia();
    // The file could not be played at all (see above).
    void failed();
    // The chosen output is not there: the sound plays on the default output instead.
    void outputMissing(const QString& device);
    // The output was muted and the player may not raise it (no floor): the sound plays unheard.
    void outputMuted();
};

using MediaPlayerFactory = std::function<MediaPlayer*(QObject* parent)>;

// A new player owned by `parent`: the real one, or what the factory set below makes.
MediaPlayer* createMediaPlayer(QObject* parent);
// Replaces the players the windows create, for tests; an empty factory restores the real one.
void setMediaPlayerFactory(MediaPlayerFactory factory);
