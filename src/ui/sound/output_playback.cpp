// The sound module: the audio-thread half of the real player, built as libzorvik-sound.so and opened
// at the first sound. It alone links Qt Multimedia and libsndfile, which bring the sound server's
// client and a dozen codec libraries with them.
#include "ui/playback.h"
#include "ui/sound/sound_file_decoder.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QAudioDevice>
#include <QAudioSink>
#include <QFileInfo>
#include <QMediaDevices>
#include <QTimer>
#include <QUrl>
#include <algorithm>

namespace {
// Decoded sound kept ready ahead of the output; the decoder waits when this much is queued.
constexpr qint64 kAheadUs = 2'000'000;
// Decoded before the output opens, so the output never starts starved and drops the first samples.
constexpr qint64 kPrefillUs = 300'000;
// The output's own buffer. Volume changes are heard after it, so it stays short.
constexpr qint64 kOutputBufferUs = 200'000;
// Decoded from a sound file at a time.
constexpr qint64 kChunkUs = 100'000;
// Extra wait after the last sample entered the output, for the sound server's own latency.
constexpr int kDrainMarginMs = 150;

// Decoded samples waiting for the output, which pulls them as it needs them.
class PcmQueue final : public QIODevice {
    Q_OBJECT
public:
    void clear()
    {
        data_.clear();
        readPos_ = 0;
        complete_ = false;
    }
    void append(const char* bytes, qint64 count)
    {
        data_.append(bytes, count);
        emit readyRead();
    }
    // No more samples will come: an empty queue is then the end of the sound.
    void markComplete() { complete_ = true; }
    bool isComplete() const { return complete_; }
    qint64 queued() const { return data_.size() - readPos_; }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return queued() + QIODevice::bytesAvailable(); }
    bool atEnd() const override { return complete_ && queued() == 0; }

signals:
    void consumed();

protected:
    qint64 readData(char* out, qint64 max) override
    {
        const qint64 count = std::min(max, queued());
        std::copy_n(data_.constData() + readPos_, count, out);
        readPos_ += count;
        // Drop what was played now and then instead of moving the bytes on every read.
        if (readPos_ > (1 << 20)) {
            data_.remove(0, readPos_);
            readPos_ = 0;
        }
        if (count > 0)
            emit consumed();
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray data_;
    qint64 readPos_ = 0;
    bool complete_ = false;
};

// One sound at a time, decoded with libsndfile where it reads the file, else with QAudioDecoder,
// and streamed into a QAudioSink.
class OutputPlayback final : public Playback {
public:
    OutputPlayback()
    {
        queue_.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        connect(&queue_, &PcmQueue::consumed, this, &OutputPlayback::pull);
    }
    ~OutputPlayback() override { tearDown(); }

    void start(const QString& path, double volume, int run) override
    {
        tearDown();
        run_ = run;
        volume_ = volume;
        positionMs = 0;
        durationMs = 0;
        shownRun = run;
        device_ = QMediaDevices::defaultAudioOutput();
        if (!QFileInfo(path).isFile()) {
            fail(MediaPlayer::Problem::FileMissing);
            return;
        }
        if (device_.isNull()) {
            fail(MediaPlayer::Problem::NoAudioDevice);
            return;
        }
        soundFile_ = SoundFileDecoder::open(path);
        if (soundFile_) {
            startSoundFile();
            return;
        }
        decoder_ = new QAudioDecoder(this);
        if (!decoder_->isSupported()) {
            fail(MediaPlayer::Problem::Undecodable);
            return;
        }
        decoder_->setAudioFormat(outputFormat());
        connect(decoder_, &QAudioDecoder::bufferReady, this, &OutputPlayback::pull);
        connect(decoder_, &QAudioDecoder::finished, this, &OutputPlayback::decoderFinished);
        connect(decoder_, &QAudioDecoder::durationChanged, this,
                [this](qint64 ms) { durationMs = std::max(ms, qint64(0)); });
        connect(decoder_, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), this,
                [this] { fail(MediaPlayer::Problem::Undecodable); });
        decoder_->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
        if (decoder_) // a source it cannot open may fail at once
            decoder_->start();
    }

    void stop() override
    {
        tearDown();
        positionMs = 0;
    }

    void setVolume(double volume) override
    {
        volume_ = volume;
        if (sink_)
            sink_->setVolume(volume);
    }

private:
    QAudioFormat outputFormat() const
    {
        // Decode straight into what the output prefers, in 16-bit samples, which every sound server takes.
        QAudioFormat format = device_.preferredFormat();
        format.setSampleFormat(QAudioFormat::Int16);
        return format;
    }

    qint64 queuedUs() const { return format_.isValid() ? format_.durationForBytes(queue_.queued()) : 0; }

    void startSoundFile()
    {
        format_.setSampleRate(soundFile_->sampleRate());
        format_.setChannelCount(soundFile_->channelCount());
        format_.setSampleFormat(QAudioFormat::Int16);
        durationMs = soundFile_->headerDurationMs();
        pull();
    }

    void pull()
    {
        if (soundFile_)
            pullSoundFile();
        else if (decoder_)
            pullDecoder();
        else
            return;
        if (!sink_ && queuedUs() >= kPrefillUs)
            startOutput();
        updatePosition();
    }

    void pullSoundFile()
    {
        const qint64 chunkFrames = std::max<qint64>(format_.framesForDuration(kChunkUs), 1);
        while (!queue_.isComplete() && queuedUs() < kAheadUs) {
            chunk_.clear();
            if (soundFile_->read(chunk_, chunkFrames) == 0) {
                endOfDecoding();
                return;
            }
            queue_.append(chunk_.constData(), chunk_.size());
            decodedBytes_ += chunk_.size();
        }
    }

    void pullDecoder()
    {
        while (decoder_->bufferAvailable() && queuedUs() < kAheadUs) {
            const QAudioBuffer buffer = decoder_->read();
            if (!buffer.isValid())
                break;
            if (!format_.isValid())
                format_ = buffer.format();
            queue_.append(buffer.constData<char>(), buffer.byteCount());
            decodedBytes_ += buffer.byteCount();
        }
    }

    void decoderFinished()
    {
        pull();
        endOfDecoding();
    }

    void endOfDecoding()
    {
        queue_.markComplete();
        if (format_.isValid())
            durationMs = format_.durationForBytes(decodedBytes_) / 1000;
        if (decodedBytes_ == 0) {
            fail(MediaPlayer::Problem::Undecodable);
            return;
        }
        if (!sink_)
            startOutput();
        else if (sink_->state() == QAudio::IdleState)
            outputStateChanged(QAudio::IdleState);
    }

    void startOutput()
    {
        if (sink_ || !format_.isValid())
            return;
        sink_ = new QAudioSink(device_, format_, this);
        sink_->setBufferSize(format_.bytesForDuration(kOutputBufferUs));
        sink_->setVolume(volume_);
        connect(sink_, &QAudioSink::stateChanged, this, &OutputPlayback::outputStateChanged);
        sink_->start(&queue_);
        if (sink_ && sink_->error() != QAudio::NoError)
            fail(MediaPlayer::Problem::NoAudioDevice);
        else
            emit started(run_);
    }

    void outputStateChanged(QAudio::State state)
    {
        if (!sink_)
            return;
        if (state == QAudio::StoppedState && sink_->error() != QAudio::NoError) {
            fail(MediaPlayer::Problem::NoAudioDevice);
            return;
        }
        if (state != QAudio::IdleState || !queue_.atEnd())
            return;
        // The last samples are in the output's buffer now: they still have to be heard.
        const qint64 bufferedMs = format_.durationForBytes(sink_->bufferSize()) / 1000;
        QTimer::singleShot(int(bufferedMs) + kDrainMarginMs, this, [this, run = run_] {
            if (run == run_ && sink_)
                finish();
        });
    }

    void updatePosition()
    {
        if (sink_)
            positionMs = std::min(sink_->processedUSecs() / 1000, durationMs.load());
    }

    void finish()
    {
        tearDown();
        positionMs = durationMs.load();
        emit ended(run_);
    }

    void fail(MediaPlayer::Problem problem)
    {
        tearDown();
        emit failed(run_, problem);
    }

    void tearDown()
    {
        if (sink_) {
            sink_->disconnect(this);
            sink_->stop();
            sink_->deleteLater();
            sink_ = nullptr;
        }
        if (decoder_) {
            decoder_->disconnect(this);
            decoder_->stop();
            decoder_->deleteLater();
            decoder_ = nullptr;
        }
        soundFile_.reset();
        queue_.clear();
        format_ = QAudioFormat();
        decodedBytes_ = 0;
    }

    QAudioDevice device_;
    std::unique_ptr<SoundFileDecoder> soundFile_; // or, for files libsndfile does not read:
    QAudioDecoder* decoder_ = nullptr;
    QByteArray chunk_;
    QAudioSink* sink_ = nullptr;
    PcmQueue queue_;
    QAudioFormat format_;
    qint64 decodedBytes_ = 0;
    double volume_ = 1.0;
    int run_ = 0;
};
} // namespace

// The factory the program looks up by name (kCreatePlaybackSymbol), the module's only export.
extern "C" Q_DECL_EXPORT Playback* zorvik_create_playback()
{
    return new OutputPlayback;
}

#include "output_playback.moc"
