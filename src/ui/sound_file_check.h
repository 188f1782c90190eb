#pragma once
#include "ui/media_player.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>

// A sound file that cannot be played, and why: FileMissing or Undecodable.
struct SoundFileProblem {
    QString file;
    MediaPlayer::Problem problem = MediaPlayer::Problem::None;
    friend bool operator==(const SoundFileProblem&, const SoundFileProblem&) = default;
};

// Whether sound files can be played, found the way the player opens them: each file's header and
// first samples are decoded once. Made by the sound module (libzorvik-sound.so), like the player's
// Playback, whose export it shares (cmake/playback.dynlist).
class Q_DECL_EXPORT SoundFileCheck : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // `checked` follows on this thread once every file is known; a check asked for while another
    // runs replaces it.
    virtual void check(const QStringList& files) = 0;

signals:
    void checked(const QList<SoundFileProblem>& problems);
};

// The function the module exports under this name makes a new check with no parent.
using CreateSoundFileCheck = SoundFileCheck* (*)();
inline constexpr char kCreateSoundFileCheckSymbol[] = "zorvik_create_sound_file_check";

using SoundFileCheckFactory = std::function<SoundFileCheck*(QObject* parent)>;
// A new check owned by `parent`: the sound module's, or what the factory below makes; nothing
// where the module cannot be opened.
SoundFileCheck* createSoundFileCheck(QObject* parent);
// Replaces the checks made from now on, for tests; an empty factory restores the real one.
void setSoundFileCheckFactory(SoundFileCheckFactory factory);
