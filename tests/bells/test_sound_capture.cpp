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
#include "support/tone_file.h"
#include <QUrl>
#include <QtEndian>
#include <cmath>
#include <cstring>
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

// A Matroska element: its id, its size (always in 8 bytes) and its content.
QByteArray element(quint32 id, const QByteArray& content)
{
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        if (id >> shift)
            bytes.append(char(id >> shift));
    bytes.append(char(0x01));
    for (int shift = 48; shift >= 0; shift -= 8)
        bytes.append(char(quint64(content.size()) >> shift));
    return bytes + content;
}

QByteArray element(quint32 id, quint64 value)
{
    const quint64 bigEndian = qToBigEndian(value);
    return element(id, QByteArray(reinterpret_cast<const char*>(&bigEndian), 8));
}

QByteArray floatElement(quint32 id, double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, 8);
    return element(id, bits);
}

// Raw samples in a Matroska file, which libsndfile does not read and GStreamer does: blocks of 0.1 s
// in one cluster.
QByteArray matroskaFile(const QByteArray& samples)
{
    const QByteArray header =
        element(0x1A45DFA3, element(0x4286, 1) + element(0x42F7, 1) + element(0x42F2, 4) +
                                element(0x42F3, 8) + element(0x4282, "matroska") + element(0x4287, 4) +
                                element(0x4285, 2));
    const double ms = 1000.0 * samples.size() / kFrameBytes / kRate;
    const QByteArray info = element(0x1549A966, element(0x2AD7B1, 1'000'000) + floatElement(0x4489, ms));
    const QByteArray audio =
        element(0xE1, floatElement(0xB5, kRate) + element(0x9F, kChannels) + element(0x6264, 16));
    const QByteArray track = element(0xAE, element(0xD7, 1) + element(0x73C5, 1) + element(0x83, 2) +
                                               element(0x86, "A_PCM/INT/LIT") + audio);
    QByteArray cluster = element(0xE7, 0);
    const qsizetype blockBytes = kRate / 10 * kFrameBytes;
    for (qsizetype at = 0; at < samples.size(); at += blockBytes) {
        const qint16 timestamp = qToBigEndian(qint16(at / blockBytes * 100));
        const QByteArray block = QByteArray("\x81", 1) + QByteArray(reinterpret_cast<const char*>(&timestamp), 2) +
                                 QByteArray("\x80", 1) + samples.mid(at, blockBytes);
        cluster += element(0xA3, block);
    }
    return header + element(0x18538067, info + element(0x1654AE6B, track) + element(0x1F43B675, cluster));
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

bool mappedIntoThisProcess(const char* fileName)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(fileName);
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

    // A file libsndfile does not read goes to the multimedia decoder, and out the same way.
    void otherFilesAreHeardThroughTheDecoderModule()
    {
        QVERIFY(!mappedIntoThisProcess("libzorvik-sound-decoder.so"));
        const QString tone = files.filePath(QStringLiteral("tone.mka"));
        writeFile(tone, matroskaFile(toneSamples(2.0)));
        const Pcm recorded = playAndRecord(tone);
        QVERIFY2(!recorded.bytes.isEmpty(), "nothing was recorded, or the end of the sound was not reported");
        compareWithTheFile(recorded, tone);
        QVERIFY(mappedIntoThisProcess("libzorvik-sound-decoder.so"));
    }

    void volumeChangeIsHeardAtOnce()
    {
        const QString tone = files.filePath(QStringLiteral("tone.wav"));
        writeFile(tone, wavFile(toneSamples(3.0)));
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

    // A stop cuts the sound at once, not after what the output still holds (0.2 s) or what is decoded
    // ahead (2 s). The bound leaves room for a busy machine.
    void stopCutsTheSound()
    {
        const QString tone = files.filePath(QStringLiteral("stopped tone.wav"));
        writeFile(tone, wavFile(toneSamples(3.0)));
        Recorder recorder(server.address());
        QVERIFY(recorder.waitUntilRecording());
        player->setFile(tone);
        player->setVolume(1.0);
        player->play();
        QVERIFY(QTest::qWaitFor([this] { return player->position() >= 1000; }, kWaitMs));
        const double stoppedAt = player->position() / 1000.0;
        player->stop();
        const Extent heard = extentOf(recorder.stop());
        QVERIFY2(heard.seconds > 0.9 && heard.seconds < stoppedAt + 0.5,
                 qPrintable(QStringLiteral("heard %1 s, stopped at %2 s").arg(heard.seconds).arg(stoppedAt)));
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
