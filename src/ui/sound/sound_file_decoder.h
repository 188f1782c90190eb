#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

typedef struct sf_private_tag SNDFILE;

// Decodes a sound file with libsndfile (WAV, FLAC, Ogg and MP3 among others) into interleaved
// 16-bit samples at the file's own rate and channel count. libsndfile is loaded with the sound
// server's client library anyway (both come with the sound module) and decodes a bell in a few
// milliseconds, with no threads of its own; files it does not read are left to the multimedia decoder.
class SoundFileDecoder {
public:
    // Nothing when libsndfile does not read the file.
    static std::unique_ptr<SoundFileDecoder> open(const QString& path);
    ~SoundFileDecoder();
    SoundFileDecoder(const SoundFileDecoder&) = delete;
    SoundFileDecoder& operator=(const SoundFileDecoder&) = delete;

    int sampleRate() const { return sampleRate_; }
    int channelCount() const { return channels_; }
    // Duration in milliseconds as the file's header tells it; for compressed files an estimate.
    qint64 headerDurationMs() const;

    // Appends up to `maxFrames` frames to `out` and returns how many came: 0 at the end of the
    // sound or where the rest of the file cannot be decoded.
    qint64 read(QByteArray& out, qint64 maxFrames);

private:
    SoundFileDecoder(SNDFILE* file, int sampleRate, int channels, qint64 frames);

    SNDFILE* file_;
    int sampleRate_;
    int channels_;
    qint64 frames_;
};
