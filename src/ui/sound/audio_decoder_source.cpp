// The decoder module, libzorvik-sound-decoder.so: QAudioDecoder for the files libsndfile does not
// read (AAC, WMA and the like), opened by the sound module at the first such file. It is the only
// part of the program that links Qt Multimedia, which brings Qt Network and Kerberos with it, and the
// decoder starts GStreamer with its threads; the samples go out through the sound module's output.
#include "ui/sound/pcm_source.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>

namespace {
// What the decoder converts every file to: CD quality, which every sound server takes.
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr qint64 kFrameBytes = kChannels * qint64(sizeof(qint16));

class AudioDecoderSource final : public PcmSource {
public:
    explicit AudioDecoderSource(std::function<void()> changed) : changed_(std::move(changed))
    {
        QAudioFormat format;
        format.setSampleRate(kRate);
        format.setChannelCount(kChannels);
        format.setSampleFormat(QAudioFormat::Int16);
        decoder_->setAudioFormat(format);
        QObject::connect(decoder_, &QAudioDecoder::bufferReady, decoder_, [this] { notify(); });
        QObject::connect(decoder_, &QAudioDecoder::finished, decoder_, [this] {
            finished_ = true;
            notify();
        });
        QObject::connect(decoder_, &QAudioDecoder::durationChanged, decoder_,
                         [this](qint64 ms) { durationMs_ = std::max(ms, qint64(0)); });
        QObject::connect(decoder_, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), decoder_, [this] {
            failed_ = true;
            notify();
        });
    }
    ~AudioDecoderSource() override
    {
        decoder_->disconnect();
        decoder_->stop();
        decoder_->deleteLater(); // this may be deleted from within one of its signals
    }
    AudioDecoderSource(const AudioDecoderSource&) = delete;
    AudioDecoderSource& operator=(const AudioDecoderSource&) = delete;

    // False where the multimedia back end has no decoder at all.
    bool start(const QString& path)
    {
        if (!decoder_->isSupported())
            return false;
        decoder_->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
        decoder_->start();
        return true;
    }

    int sampleRate() const override { return kRate; }
    int channelCount() const override { return kChannels; }
    qint64 durationMs() const override { return durationMs_; }

    qint64 read(QByteArray& out, qint64 maxBytes) override
    {
        while (pending_.size() < maxBytes && decoder_->bufferAvailable()) {
            const QAudioBuffer buffer = decoder_->read();
            if (!buffer.isValid())
                break;
            pending_.append(buffer.constData<char>(), buffer.byteCount());
        }
        const qint64 count = std::min<qint64>(maxBytes, pending_.size()) / kFrameBytes * kFrameBytes;
        out.append(pending_.constData(), count);
        pending_.remove(0, count);
        return count;
    }

    State state() const override
    {
        if (failed_)
            return State::Failed;
        const bool allRead = finished_ && pending_.isEmpty() && !decoder_->bufferAvailable();
        return allRead ? State::Finished : State::Decoding;
    }

private:
    void notify()
    {
        const auto changed = changed_; // a copy: the call may delete this source
        changed();
    }

    std::function<void()> changed_;
    QAudioDecoder* decoder_ = new QAudioDecoder;
    QByteArray pending_; // read from the decoder, not yet by the output
    qint64 durationMs_ = 0;
    bool finished_ = false;
    bool failed_ = false;
};
} // namespace

// The factory the sound module looks up by name (kCreatePcmDecoderSymbol), this module's only export.
extern "C" Q_DECL_EXPORT PcmSource* zorvik_create_pcm_decoder(const QString& path,
                                                              std::function<void()> changed)
{
    auto source = std::make_unique<AudioDecoderSource>(std::move(changed));
    return source->start(path) ? source.release() : nullptr;
}
