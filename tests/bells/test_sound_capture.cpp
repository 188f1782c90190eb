// The real player heard: a private PulseAudio with a null sink takes what the player plays, parec
// records it, and the recording is compared with the file's own decoded samples.
#include "ui/media_player.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "support/fetch.h"
#include "support/sound_server.h"
#include <QUrl>
#include <QtEndian>
#include <cmath>
#include "support/loaded_library.h"
#include <optional>

namespace {
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kFrameBytes = 2 * kChannels;
// Samples below this are taken for silence when the sound's extent is measured (about -44 dB).
constexpr int kSilence = 200;
constexpr int kWaitMs = 30000;

// The audible part of a sound: from its first sample above silence to its last.
struct Extent {
    double startSeconds = 0;
    double seconds = 0;
    double energy = 0; // sum of squared samples, in units of full scale
};

Extent extentOf(const Pcm& pcm)
{
    qsizetype first = -1;
    qsizetype last = -1;
    double energy = 0;
    for (qsizetype i = 0; i < pcm.samples(); ++i) {
        const int s = pcm.at(i);
        energy += double(s) * s / (32768.0 * 32768.0);
        if (std::abs(s) > kSilence) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return {};
    return {double(first / kChannels) / kRate, double((last - first) / kChannels) / kRate, energy};
}

// Root mean square of the samples in [from, to) seconds after `start` seconds.
double rms(const Pcm& pcm, double start, double from, double to)
{
    const qsizetype a = qsizetype((start + from) * kRate) * kChannels;
    const qsizetype b = std::min(qsizetype((start + to) * kRate) * kChannels, pcm.samples());
    double sum = 0;
    for (qsizetype i = a; i < b; ++i)
        sum += double(pcm.at(i)) * pcm.at(i);
    return b > a ? std::sqrt(sum / double(b - a)) : 0;
}

// Every sample of the file, decoded the way the sound card gets it.
std::optional<Pcm> decode(const QString& path)
{
    QAudioDecoder decoder;
    QAudioFormat format;
    format.setSampleRate(kRate);
    format.setChannelCount(kChannels);
    format.setSampleFormat(QAudioFormat::Int16);
    decoder.setAudioFormat(format);
    decoder.setSource(QUrl::fromLocalFile(path));
    Pcm pcm;
    bool failed = false;
    QObject::connect(&decoder, &QAudioDecoder::bufferReady, &decoder, [&] {
        const QAudioBuffer buffer = decoder.read();
        pcm.bytes.append(buffer.constData<char>(), buffer.byteCount());
    });
    QObject::connect(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), &decoder,
                     [&failed] { failed = true; });
    QSignalSpy finished(&decoder, &QAudioDecoder::finished);
    decoder.start();
    if (!QTest::qWaitFor([&] { return failed || !finished.isEmpty(); }, kWaitMs) || failed)
        return std::nullopt;
    return pcm;
}

// A WAV file of a steady 440 Hz tone at half of full scale.
void writeTone(const QString& path, double seconds)
{
    const quint32 frames = quint32(seconds * kRate);
    const quint32 dataBytes = frames * kFrameBytes;
    QByteArray bytes;
    const auto u32 = [&bytes](quint32 v) { bytes.append(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&bytes](quint16 v) { bytes.append(reinterpret_cast<const char*>(&v), 2); };
    bytes += "RIFF";
    u32(36 + dataBytes);
    bytes += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(kChannels);
    u32(kRate);
    u32(kRate * kFrameBytes);
    u16(kFrameBytes);
    u16(16);
    bytes += "data";
    u32(dataBytes);
    for (quint32 i = 0; i < frames; ++i) {
        const auto s = qint16(16384 * std::sin(2 * M_PI * 440 * i / kRate));
        u16(quint16(s));
        u16(quint16(s));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestSoundCapture : public QObject {
    Q_OBJECT
    SoundServer server;
    QTemporaryDir files;
    MediaPlayer* player = nullptr;

    // Plays `path` to its end through the real player and returns what the sound card got.
    Pcm playAndRecord(const QString& path, const std::function<void()>& whilePlaying = {})
    {
        Recorder recorder(server.address());
        if (!recorder.waitUntilRecording())
            return {};
        QSignalSpy ended(player, &MediaPlayer::endOfMedia);
        player->setFile(path);
        player->setVolume(1.0);
        player->play();
        if (whilePlaying)
            whilePlaying();
        if (!ended.wait(kWaitMs))
            return {};
        return recorder.stop();
    }

    void compareWithTheFile(const Pcm& recorded, const QString& path)
    {
        const auto decoded = decode(path);
        QVERIFY2(decoded, "the test could not decode the file itself");
        const Extent want = extentOf(*decoded);
        const Extent got = extentOf(recorded);
        QVERIFY(want.seconds > 1.0);
        // A lost start or end shows as a shorter sound with less energy; 30 ms is a few output periods.
        QVERIFY2(std::abs(got.seconds - want.seconds) < 0.03,
                 qPrintable(QStringLiteral("recorded %1 s of %2 s").arg(got.seconds).arg(want.seconds)));
        QVERIFY2(std::abs(got.energy / want.energy - 1) < 0.02,
                 qPrintable(QStringLiteral("recorded energy %1 of %2").arg(got.energy).arg(want.energy)));
        QVERIFY2(std::abs(player->duration() - 1000 * decoded->samples() / kChannels / kRate) < 30,
                 qPrintable(QStringLiteral("duration %1 ms").arg(player->duration())));
        QCOMPARE(player->position(), player->duration());
    }

private slots:
    void initTestCase()
    {
        const QString failure = server.start();
        if (!failure.isEmpty())
            QSKIP(qPrintable(failure));
        qputenv("PULSE_SERVER", server.address().toUtf8());
        player = createMediaPlayer(this);
    }

    // The program's own sounds are decoded without GStreamer, whose threads and libraries would stay
    // for the rest of the run. The test's own reference decoder starts it, so this comes first.
    void shippedSoundsNeedNoGStreamer()
    {
        QVERIFY(!libraryLoaded("libgstreamer-1.0.so.0"));
        QDirIterator sounds(QStringLiteral(ZORVIK_ASSETS "/sound"), {QStringLiteral("*.mp3"), QStringLiteral("*.ogg")},
                            QDir::Files, QDirIterator::Subdirectories);
        int played = 0;
        while (sounds.hasNext()) {
            QSignalSpy started(player, &MediaPlayer::soundStarted);
            player->setFile(sounds.next());
            player->play();
            QVERIFY2(started.wait(kWaitMs), qPrintable(player->file()));
            player->stop();
            ++played;
        }
        QVERIFY(played > 0);
        QVERIFY(!libraryLoaded("libgstreamer-1.0.so.0"));
    }

    void everySampleIsHeard_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addRow("bell, MP3") << QStringLiteral("sound/2/begin.mp3");
        QTest::addRow("voice, MP3") << QStringLiteral("sound/1/begin/Начало урока.mp3");
        QTest::addRow("voice, OGG") << QStringLiteral("sound/1/begin/Звонок на урок.ogg");
    }
    // Each file by a new player: the first sound of a player also starts its output.
    void everySampleIsHeard()
    {
        player = createMediaPlayer(this);
        const QString path = QStringLiteral(ZORVIK_ASSETS "/") + FETCH(QString, file);
        const Pcm recorded = playAndRecord(path);
        QVERIFY2(!recorded.bytes.isEmpty(), "nothing was recorded, or the end of the sound was not reported");
        compareWithTheFile(recorded, path);
    }

    void volumeChangeIsHeardAtOnce()
    {
        const QString tone = files.filePath(QStringLiteral("tone.wav"));
        writeTone(tone, 3.0);
        const Pcm recorded = playAndRecord(tone, [this] {
            QVERIFY(QTest::qWaitFor([this] { return player->position() >= 1000; }, kWaitMs));
            player->setVolume(0.25);
        });
        const Extent heard = extentOf(recorded);
        QVERIFY2(std::abs(heard.seconds - 3.0) < 0.03, qPrintable(QString::number(heard.seconds)));
        const double before = rms(recorded, heard.startSeconds, 0.1, 0.6);
        const double after = rms(recorded, heard.startSeconds, 2.4, 2.9);
        QVERIFY2(std::abs(before / (16384 / std::sqrt(2.0)) - 1) < 0.05, qPrintable(QString::number(before)));
        QVERIFY2(std::abs(after / before - 0.25) < 0.05, qPrintable(QString::number(after / before)));
    }

    void unplayableFileLeavesThePlayerReady_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addRow("missing") << QStringLiteral("нет такого.mp3") << QByteArray();
        QTest::addRow("not audio") << QStringLiteral("Thumbs.mp3")
                                   << QByteArray("\x01\x02 not a sound at all", 21);
        QTest::addRow("empty") << QStringLiteral("пустой.ogg") << QByteArray("");
    }
    void unplayableFileLeavesThePlayerReady()
    {
        const QString bad = files.filePath(FETCH(QString, name));
        QFETCH(QByteArray, content);
        if (!content.isNull()) {
            QFile f(bad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        QSignalSpy failed(player, &MediaPlayer::failed);
        player->setFile(bad);
        player->play();
        QVERIFY(failed.wait(kWaitMs));
        QVERIFY(!player->isPlaying());

        const QString good = QStringLiteral(ZORVIK_ASSETS "/sound/2/peremena.mp3");
        const Pcm recorded = playAndRecord(good);
        QVERIFY2(!recorded.bytes.isEmpty(), "the next file did not play");
        compareWithTheFile(recorded, good);
    }

    void newFileReplacesTheOneThatPlays()
    {
        QSignalSpy ended(player, &MediaPlayer::endOfMedia);
        player->setFile(QStringLiteral(ZORVIK_ASSETS "/sound/2/end.mp3"));
        player->play();
        QVERIFY(QTest::qWaitFor([this] { return player->position() > 200; }, kWaitMs));
        const QString next = QStringLiteral(ZORVIK_ASSETS "/sound/2/peremena.mp3");
        player->setFile(next);
        player->play();
        QVERIFY(ended.wait(kWaitMs));
        QTest::qWait(500);
        QCOMPARE(ended.size(), 1); // the first sound was cut, only the second one ended
        const auto decoded = decode(next);
        QVERIFY(decoded);
        QVERIFY(std::abs(player->duration() - 1000 * decoded->samples() / kChannels / kRate) < 30);
    }
};

QTEST_GUILESS_MAIN(TestSoundCapture)
#include "test_sound_capture.moc"
