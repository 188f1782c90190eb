#pragma once
#include "ui/sound/pcm_source.h"

#include <QString>
#include <memory>

typedef struct sf_private_tag SNDFILE;

// Decodes a sound file with libsndfile (WAV, FLAC, Ogg and MP3 among others) into interleaved
// 16-bit samples at the file's own rate and channel count. libsndfile is loaded with the sound
// server's client library anyway and decodes a bell in a few milliseconds, with no threads of its
// own; files it does not read are left to the multimedia decoder (pcm_source.h).
class SoundFileDecoder final : public PcmSource {
public:
    // Nothing when libsndfile does not read the file.
    static std::unique_ptr<SoundFileDecoder> open(const QString& path);
    ~SoundFileDecoder() override;
    SoundFileDecoder(const SoundFileDecoder&) = delete;
    SoundFileDecoder& operator=(const SoundFileDecoder&) = delete;

    int sampleRate() const override { return sampleRate_; }
    int channelCount() const override { return channels_; }
    // As the file's header tells it; for compressed files an estimate.
    qint64 durationMs() const override;
    // Decodes as much as asked for at once; the end of the file or the first part that cannot be
    // decoded finishes the sound.
    qint64 read(QByteArray& out, qint64 maxBytes) override;
    State state() const override { return finished_ ? State::Finished : State::Decoding; }

private:
    SoundFileDecoder(SNDFILE* file, int sampleRate, int channels, qint64 frames);

    SNDFILE* file_;
    int sampleRate_;
    int channels_;
    qint64 frames_;
    bool finished_ = false;
};
