/*
 * Pulls samples from libsndfile on the caller's thread: open() hands out a decoder only for a
 * usable format, and each read() continues where the last one stopped.
 */
#include "ui/sound/sound_file_decoder.h"

#include <QFile>
#include <algorithm>
#include <sndfile.h>

std::unique_ptr<SoundFileDecoder> SoundFileDecoder::open(const QString& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file)
        return nullptr;
    // Both are divisors later, in durationMs() and read().
    if (info.samplerate <= 0 || info.channels <= 0) {
        sf_close(file);
        return nullptr;
    }
    return std::unique_ptr<SoundFileDecoder>(
        new SoundFileDecoder(file, info.samplerate, info.channels, info.frames));
}

SoundFileDecoder::SoundFileDecoder(SNDFILE* file, int sampleRate, int channels, qint64 frames)
    : file_(file), sampleRate_(sampleRate), channels_(channels), frames_(frames)
{
}

SoundFileDecoder::~SoundFileDecoder()
{
    sf_close(file_);
}

qint64 SoundFileDecoder::durationMs() const
{
    return frames_ * 1000 / sampleRate_;
}

qint64 SoundFileDecoder::read(QByteArray& out, qint64 maxBytes)
{
    const qsizetype start = out.size();
    const qsizetype frameBytes = qsizetype(sizeof(short)) * channels_;
    // Rounds down to whole frames: 16384 bytes at 12 bytes a frame give 1365 frames, 16380 bytes.
    const qint64 maxFrames = maxBytes / frameBytes;
    if (finished_ || maxFrames == 0)
        return 0;
    out.resize(start + maxFrames * frameBytes);
    const sf_count_t frames = sf_readf_short(file_, reinterpret_cast<short*>(out.data() + start), maxFrames);
    const qint64 got = std::max<sf_count_t>(frames, 0);
    out.resize(start + got * frameBytes);
    // A short read does not finish the sound; only the next, empty one does.
    finished_ = got == 0;
    return got * frameBytes;
}
