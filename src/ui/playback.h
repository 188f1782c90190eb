#pragma once
#include "ui/media_player.h"

#include <QObject>
#include <QString>
#include <atomic>

// The audio-thread half of the real player: decodes one sound at a time and streams it to the audio
// output. It is made by the sound module (libzorvik-sound.so), which alone links the sound
// libraries, so that they are loaded at the first sound and not at every start.
//
// Every start carries a number, and the signals give it back, so that the caller can tell the end of
// an old sound from the end of the current one. The functions are called on the audio thread.
//
// The class's own code (its meta-object and signals, made by moc) is in the program; the module
// finds it there, so the executable exports these symbols, and only these (cmake/playback.dynlist).
class Q_DECL_EXPORT Playback : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start(const QString& path, double volume, const SoundOutput& output, int run) = 0;
    virtual void stop() = 0;
    virtual void setVolume(double volume) = 0;

    // What the window's thread may read at any time: the run the figures belong to, and the figures.
    std::atomic<int> shownRun{0};
    std::atomic<qint64> positionMs{0};
    std::atomic<qint64> durationMs{0};

signals:
    void started(int run);
    void ended(int run);
    void failed(int run, MediaPlayer::Problem problem);
    void outputMissing(int run, const QString& device);
    void outputMuted(int run);
};

// The function the module exports under this name makes a new Playback with no parent.
using CreatePlayback = Playback* (*)();
inline constexpr char kCreatePlaybackSymbol[] = "zorvik_create_playback";
