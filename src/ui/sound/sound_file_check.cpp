// The check of sound files before the day: each is opened as the player opens it and its first
// samples decoded, on the caller's thread; a file libsndfile does not read waits for the decoder module.
#include "ui/sound_file_check.h"
#include "ui/sound/decoder_module.h"
#include "ui/sound/sound_file_decoder.h"

#include <QFileInfo>
#include <map>
#include <memory>

namespace {
// As much as the player decodes before its output opens: enough to prove the first frames.
constexpr qint64 kProbeBytes = 16 * 1024;

bool yieldsSamples(PcmSource& source)
{
    QByteArray chunk;
    return source.read(chunk, kProbeBytes) > 0;
}

class DecodingCheck final : public SoundFileCheck {
public:
    void check(const QStringList& files) override
    {
        ++serial_;
        waiting_.clear();
        problems_.clear();
        reported_ = false;
        for (const QString& file : files)
            checkFile(file);
        reportWhenDone();
    }

private:
    void checkFile(const QString& file)
    {
        if (!QFileInfo(file).isFile()) {
            problems_.append({file, Problem::FileMissing});
            return;
        }
        if (const auto decoder = SoundFileDecoder::open(file)) {
            if (!yieldsSamples(*decoder))
                problems_.append({file, Problem::Undecodable});
            return;
        }
        auto source = openFallbackDecoder(file, [this, file, serial = serial_] { fallbackChanged(file, serial); });
        if (source)
            waiting_[file] = std::move(source);
        else
            problems_.append({file, Problem::Undecodable});
    }

    // Called by the decoder itself, which therefore is dropped only after it returned.
    void fallbackChanged(const QString& file, int serial)
    {
        const auto it = waiting_.find(file);
        if (serial != serial_ || it == waiting_.end())
            return;
        const bool heard = yieldsSamples(*it->second);
        if (!heard && it->second->state() == PcmSource::State::Decoding)
            return;
        if (!heard)
            problems_.append({file, Problem::Undecodable});
        std::shared_ptr<PcmSource> decided(std::move(it->second));
        waiting_.erase(it);
        QMetaObject::invokeMethod(
            this, [this, decided, serial] { if (serial == serial_) reportWhenDone(); }, Qt::QueuedConnection);
    }

    void reportWhenDone()
    {
        if (waiting_.empty() && !std::exchange(reported_, true))
            emit checked(problems_);
    }

    using Problem = MediaPlayer::Problem;
    std::map<QString, std::unique_ptr<PcmSource>> waiting_;
    QList<SoundFileProblem> problems_;
    int serial_ = 0;
    bool reported_ = false;
};
} // namespace

// One of the module's exports (kCreateSoundFileCheckSymbol).
extern "C" Q_DECL_EXPORT SoundFileCheck* zorvik_create_sound_file_check()
{
    return new DecodingCheck;
}
