// The sound module: the audio-thread half of the real player, built as libzorvik-sound.so and opened
// at the first sound. It decodes with libsndfile and plays through the sound server's own client
// library, libpulse, which brings libsndfile with it anyway. Qt Multimedia is not linked here: its
// audio output alone would bring Qt Network and Kerberos (about 2 MiB resident, and their threads)
// to every sound. It decodes only the files libsndfile does not read, in a module of its own
// (decoder_module.h), and their samples go out the same way.
#include "ui/playback.h"
#include "ui/sound/decoder_module.h"
#include "ui/sound/pulse_output.h"
#include "ui/sound/sound_file_decoder.h"

#include <QFileInfo>
#include <algorithm>

namespace {
// Decoded sound kept ready ahead of the output; decoding waits when this much is queued.
constexpr qint64 kAheadUs = 2'000'000;
// Decoded before the output opens, so that it starts with a full buffer.
constexpr qint64 kPrefillUs = 300'000;
// Decoded at a time.
constexpr qint64 kChunkUs = 100'000;

// One sound at a time, decoded as the output needs it.
class OutputPlayback final : public Playback {
public:
    OutputPlayback()
    {
        connect(&output_, &PulseOutput::running, this, [this] { emit started(run_); });
        connect(&output_, &PulseOutput::consumed, this, &OutputPlayback::pull);
        connect(&output_, &PulseOutput::drained, this, &OutputPlayback::finish);
        connect(&output_, &PulseOutput::failed, this, [this] { fail(MediaPlayer::Problem::NoAudioDevice); });
        connect(&output_, &PulseOutput::outputMissing, this,
                [this](const QString& device) { emit outputMissing(run_, device); });
        connect(&output_, &PulseOutput::outputMuted, this, [this] { emit outputMuted(run_); });
    }
    ~OutputPlayback() override { tearDown(); }

    void start(const QString& path, double volume, const SoundOutput& output, int run) override
    {
        tearDown();
        run_ = run;
        positionMs = 0;
        durationMs = 0;
        shownRun = run;
        output_.setVolume(volume);
        output_.setOutput(output);
        if (!QFileInfo(path).isFile()) {
            fail(MediaPlayer::Problem::FileMissing);
            return;
        }
        source_ = SoundFileDecoder::open(path);
        if (!source_)
            source_ = openFallbackDecoder(path, [this] { pull(); });
        if (!source_) {
            fail(MediaPlayer::Problem::Undecodable);
            return;
        }
        durationMs = source_->durationMs();
        pull();
    }

    void stop() override
    {
        tearDown();
        positionMs = 0;
    }

    void setVolume(double volume) override { output_.setVolume(volume); }

private:
    qint64 bytesFor(qint64 us) const
    {
        return us * source_->sampleRate() / 1'000'000 * source_->channelCount() * qint64(sizeof(qint16));
    }

    void pull()
    {
        if (!source_)
            return;
        decodeAhead();
        if (source_->state() == PcmSource::State::Failed) {
            fail(MediaPlayer::Problem::Undecodable);
            return;
        }
        if (!inputFinished_) {
            durationMs = std::max(source_->durationMs(), qint64(0));
            if (source_->state() == PcmSource::State::Finished && !endOfDecoding())
                return;
        }
        if (!output_.isStreamOpen() && (inputFinished_ || output_.queuedBytes() >= bytesFor(kPrefillUs)))
            output_.openStream(source_->sampleRate(), source_->channelCount());
        positionMs = std::min(output_.playedMs(), durationMs.load());
    }

    void decodeAhead()
    {
        while (output_.queuedBytes() < bytesFor(kAheadUs)) {
            chunk_.clear();
            if (source_->read(chunk_, bytesFor(kChunkUs)) == 0)
                return;
            output_.push(chunk_);
            decodedBytes_ += chunk_.size();
        }
    }

    // False where nothing could be decoded.
    bool endOfDecoding()
    {
        if (decodedBytes_ == 0) {
            fail(MediaPlayer::Problem::Undecodable);
            return false;
        }
        inputFinished_ = true;
        durationMs = decodedBytes_ * 1000 / bytesFor(1'000'000);
        output_.finishInput();
        return true;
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
        output_.closeStream();
        source_.reset();
        decodedBytes_ = 0;
        inputFinished_ = false;
    }

    PulseOutput output_{this}; // a child, so it moves to the audio thread with the playback
    std::unique_ptr<PcmSource> source_;
    QByteArray chunk_;
    qint64 decodedBytes_ = 0;
    bool inputFinished_ = false;
    int run_ = 0;
};
} // namespace

// The factory the program looks up by name (kCreatePlaybackSymbol), the module's only export.
extern "C" Q_DECL_EXPORT Playback* zorvik_create_playback()
{
    return new OutputPlayback;
}
