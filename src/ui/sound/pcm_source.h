#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

// Decoded sound as the output pulls it: interleaved 16-bit samples at a fixed rate and channel
// count. libsndfile's decoder is one; the multimedia decoder, for the files libsndfile does not
// read, is the other and lives in its own module (libzorvik-sound-decoder.so), so this is the whole
// of what the two modules share.
class PcmSource {
public:
    enum class State { Decoding, Finished, Failed };

    virtual ~PcmSource() = default;

    virtual int sampleRate() const = 0;
    virtual int channelCount() const = 0;
    // As far as known while decoding; 0 when not known yet.
    virtual qint64 durationMs() const = 0;
    // Appends whole frames, up to `maxBytes`, of what is decoded so far to `out` and returns how many
    // bytes came: 0 when nothing is ready now (see state()).
    virtual qint64 read(QByteArray& out, qint64 maxBytes) = 0;
    // Finished once every sample was read; Failed where the rest of the file cannot be decoded.
    virtual State state() const = 0;
};

// The decoder module's factory: a source for `path`, or nothing where the decoder cannot work at all.
// `changed` is called on the calling thread whenever more samples are ready or the state changed.
using CreatePcmDecoder = PcmSource* (*)(const QString& path, std::function<void()> changed);
inline constexpr char kCreatePcmDecoderSymbol[] = "zorvik_create_pcm_decoder";
