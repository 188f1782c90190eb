// The output the real player plays on, heard: a private PulseAudio with two null sinks, the server's
// default one and one the user chose, and parec recording each.
#include "app/sound_check_runner.h"
#include "bells/bell_options.h"
#include "ui/media_player.h"
#include "ui/sound_file_check.h"
#include "ui/sound_module.h"

#include <QRegularExpression>
#include <csignal>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <cmath>

#include "support/fetch.h"
#include "support/sound_server.h"
#include "support/tone_file.h"
#include "ui/lowered_streams_record.h"

namespace {
constexpr int kWaitMs = 30000;
// The root mean square of the tone's samples.
const double kToneRms = kToneAmplitude / std::sqrt(2.0);

// The tone in a WAV file.
QByteArray toneFile(double seconds)
{
    return wavFile(toneSamples(seconds));
}

// Root mean square of the loudest 0.5 s of the recording: the tone's level as it was heard.
double heardLevel(const Pcm& pcm)
{
    const qsizetype window = kToneRate / 2 * kToneChannels;
    double loudest = 0;
    for (qsizetype start = 0; start + window <= pcm.samples(); start += window / 4) {
        double sum = 0;
        for (qsizetype i = start; i < start + window; ++i)
            sum += double(pcm.at(i)) * pcm.at(i);
        loudest = std::max(loudest, std::sqrt(sum / double(window)));
    }
    return loudest;
}

// The level a sink's volume in percent gives a full-scale sound, as the server scales it (cubic).
double levelAt(int percent)
{
    return std::pow(percent / 100.0, 3);
}
} // namespace

class TestSoundOutput : public QObject {
    Q_OBJECT
    SoundServer server;
    QTemporaryDir files;
    QString tone;
    QString chosenModule;
    MediaPlayer* player = nullptr;

    struct Heard {
        double chosen = 0;      // the tone's level on the chosen sink, 1.0 as in the file
        double defaultSink = 0; // ... and on the default one
    };

    // Plays the tone to its end on `output` and measures what each sink got.
    Heard play(const SoundOutput& output)
    {
        Recorder onChosen(server.address(), QStringLiteral("chosen"));
        Recorder onDefault(server.address());
        if (!onDefault.waitUntilRecording(2))
            return {-1, -1};
        QSignalSpy ended(player, &MediaPlayer::endOfMedia);
        player->setFile(tone);
        player->setOutput(output);
        player->play();
        if (!ended.wait(kWaitMs))
            return {-1, -1};
        return {heardLevel(onChosen.stop()) / kToneRms, heardLevel(onDefault.stop()) / kToneRms};
    }

    QString sinkState(const char* what) const
    {
        return server.pactl({QString::fromLatin1(what), QStringLiteral("chosen")});
    }

    // The volume of the first channel of each playback stream of this application, e.g. "100%".
    QStringList streamVolumes(const QString& application) const
    {
        QStringList volumes;
        const QStringList streams =
            server.pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")}).split(QStringLiteral("Sink Input #"));
        static const QRegularExpression volume(QStringLiteral("Volume: [^:]+:\\s*\\d+ /\\s*(\\d+%)"));
        for (const QString& stream : streams)
            if (stream.contains(u"application.name = \"" + application + u'"'))
                volumes << volume.match(stream).captured(1);
        return volumes;
    }

    // Another program playing a long tone on the chosen sink.
    bool startOtherProgram(QProcess& other, const QString& longTone)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), server.address());
        other.setProcessEnvironment(env);
        other.start(QStringLiteral("paplay"), {QStringLiteral("-d"), QStringLiteral("chosen"), longTone});
        return QTest::qWaitFor([&] { return streamVolumes(QStringLiteral("paplay")) == QStringList{u"100%"_qs}; },
                               kWaitMs);
    }

    QString longToneFile()
    {
        const QString path = files.filePath(QStringLiteral("long tone.wav"));
        QFile file(path);
        if (!file.exists() && file.open(QIODevice::WriteOnly))
            file.write(toneFile(20));
        return path;
    }

private slots:
    void initTestCase()
    {
        const QString failure = server.startForThisProcess();
        if (!failure.isEmpty())
            QSKIP(qPrintable(failure));
        chosenModule = server.addSink(QStringLiteral("chosen"), QStringLiteral("Колонки"));
        QVERIFY(!chosenModule.isEmpty());
        QVERIFY(server.pactl({QStringLiteral("set-default-sink"), QStringLiteral("nullsink")}).isEmpty());
        tone = files.filePath(QStringLiteral("tone.wav"));
        QFile file(tone);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(toneFile(1.5));
        file.close();
        player = createMediaPlayer(this);
    }

    void init()
    {
        server.pactl({QStringLiteral("set-sink-mute"), QStringLiteral("chosen"), QStringLiteral("0")});
        server.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("chosen"), QStringLiteral("100%")});
    }

    void soundReachesTheChosenOutputOnly_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<bool>("onChosen");
        QTest::addRow("chosen") << QStringLiteral("chosen") << true;
        QTest::addRow("default") << QString() << false;
    }
    void soundReachesTheChosenOutputOnly()
    {
        QFETCH(QString, device);
        QFETCH(bool, onChosen);
        QSignalSpy missing(player, &MediaPlayer::outputMissing);
        const Heard heard = play({device, 0, SoundRole::Event});
        const double there = onChosen ? heard.chosen : heard.defaultSink;
        const double elsewhere = onChosen ? heard.defaultSink : heard.chosen;
        QVERIFY2(std::abs(there - 1) < 0.05, qPrintable(QString::number(there)));
        QVERIFY2(elsewhere < 0.01, qPrintable(QString::number(elsewhere)));
        QCOMPARE(missing.size(), 0);
    }

    // The chosen output gone (unplugged, its module unloaded): the bell sounds on the default
    // output, and the player says which output was missing.
    void absentOutputGivesWayToTheDefault()
    {
        const QString gone = server.addSink(QStringLiteral("usb_speakers"), QStringLiteral("USB"));
        QVERIFY(!gone.isEmpty());
        server.removeModule(gone);
        QSignalSpy missing(player, &MediaPlayer::outputMissing);
        const Heard heard = play({QStringLiteral("usb_speakers"), 0, SoundRole::Event});
        QVERIFY2(std::abs(heard.defaultSink - 1) < 0.05, qPrintable(QString::number(heard.defaultSink)));
        QCOMPARE(missing.size(), 1);
        QCOMPARE(missing.at(0).at(0).toString(), QStringLiteral("usb_speakers"));
    }

    // A muted or quiet output is raised to the floor for the sound, and set back after it; one
    // above the floor is left alone.
    void outputIsRaisedToTheFloor_data()
    {
        QTest::addColumn<bool>("muted");
        QTest::addColumn<int>("volume");
        QTest::addColumn<int>("floor");
        QTest::addColumn<int>("heardAt"); // percent of the sink's volume
        QTest::addRow("muted") << true << 100 << 60 << 100;
        QTest::addRow("muted and quiet") << true << 20 << 60 << 60;
        QTest::addRow("quiet") << false << 20 << 60 << 60;
        QTest::addRow("above the floor") << false << 80 << 60 << 80;
    }
    void outputIsRaisedToTheFloor()
    {
        QFETCH(bool, muted);
        QFETCH(int, volume);
        QFETCH(int, floor);
        QFETCH(int, heardAt);
        server.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("chosen"), QString::number(volume) + u'%'});
        server.pactl({QStringLiteral("set-sink-mute"), QStringLiteral("chosen"), muted ? QStringLiteral("1")
                                                                                      : QStringLiteral("0")});
        const QString volumeBefore = sinkState("get-sink-volume");
        const QString muteBefore = sinkState("get-sink-mute");
        QSignalSpy mutedSaid(player, &MediaPlayer::outputMuted);
        const Heard heard = play({QStringLiteral("chosen"), floor, SoundRole::Event});
        QVERIFY2(std::abs(heard.chosen / levelAt(heardAt) - 1) < 0.05,
                 qPrintable(QStringLiteral("heard at %1 of %2").arg(heard.chosen).arg(levelAt(heardAt))));
        QTRY_COMPARE(sinkState("get-sink-volume"), volumeBefore);
        QCOMPARE(sinkState("get-sink-mute"), muteBefore);
        QCOMPARE(mutedSaid.size(), 0);
    }

    // Without a floor the output is never touched: a muted one is said to be muted.
    void mutedOutputWithoutFloorIsLeftAndSaid()
    {
        server.pactl({QStringLiteral("set-sink-mute"), QStringLiteral("chosen"), QStringLiteral("1")});
        QSignalSpy mutedSaid(player, &MediaPlayer::outputMuted);
        const Heard heard = play({QStringLiteral("chosen"), 0, SoundRole::Event});
        QVERIFY2(heard.chosen < 0.01, qPrintable(QString::number(heard.chosen)));
        QCOMPARE(mutedSaid.size(), 1);
        QCOMPARE(sinkState("get-sink-mute"), QStringLiteral("Mute: yes"));
    }

    // The other programs' sound on the output is lowered while the bell sounds and set back after
    // it; the program's own music is not.
    void otherSoundIsLoweredDuringTheBell()
    {
        QProcess other;
        QVERIFY(startOtherProgram(other, longToneFile()));
        MediaPlayer* music = createMediaPlayer(this);
        QSignalSpy musicStarted(music, &MediaPlayer::soundStarted);
        music->setFile(longToneFile());
        music->setOutput({QStringLiteral("chosen"), 0, SoundRole::Music});
        music->play();
        QVERIFY(musicStarted.wait(kWaitMs));

        QSignalSpy started(player, &MediaPlayer::soundStarted);
        QSignalSpy ended(player, &MediaPlayer::endOfMedia);
        player->setFile(tone);
        player->setOutput({QStringLiteral("chosen"), 0, SoundRole::Event, 20});
        player->play();
        QVERIFY(started.wait(kWaitMs));
        QTRY_COMPARE(streamVolumes(QStringLiteral("paplay")), QStringList{u"20%"_qs});
        QCOMPARE(streamVolumes(QStringLiteral("Зорвик")), (QStringList{u"100%"_qs, u"100%"_qs}));
        QVERIFY(ended.wait(kWaitMs));
        QTRY_COMPARE(streamVolumes(QStringLiteral("paplay")), QStringList{u"100%"_qs});
        QVERIFY(!QFile::exists(loweredStreamsRecordFile()));
        music->stop();
        other.kill();
        other.waitForFinished();
    }

    // A program killed in the middle of a bell leaves the other sound lowered; its next start sets
    // it back from the record written before lowering.
    void otherSoundIsSetBackAfterACrash()
    {
        QProcess other;
        QVERIFY(startOtherProgram(other, longToneFile()));
        QProcess bell;
        bell.start(QStringLiteral(BELL_PROBE_EXECUTABLE), {longToneFile(), QStringLiteral("chosen")});
        QVERIFY(QTest::qWaitFor([&] { return bell.readAllStandardOutput().contains("playing"); }, kWaitMs));
        QTRY_COMPARE(streamVolumes(QStringLiteral("paplay")), QStringList{u"20%"_qs});
        ::kill(pid_t(bell.processId()), SIGKILL);
        QVERIFY(bell.waitForFinished());
        QTest::qWait(500);
        QCOMPARE(streamVolumes(QStringLiteral("paplay")), QStringList{u"20%"_qs});

        restoreLoweredStreams();
        QTRY_COMPARE(streamVolumes(QStringLiteral("paplay")), QStringList{u"100%"_qs});
        QTRY_VERIFY(!QFile::exists(loweredStreamsRecordFile()));
        other.kill();
        other.waitForFinished();
    }

    // The check before the day finds a missing and a corrupt file, and passes the good ones.
    void checkFindsWhatCannotPlay()
    {
        const QString missing = files.filePath(QStringLiteral("нет такого.mp3"));
        const QString corrupt = files.filePath(QStringLiteral("испорчен.mp3"));
        QFile bad(corrupt);
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("ID3\x03\x00 not a sound at all");
        bad.close();
        SoundFileCheck* check = createSoundFileCheck(this);
        QVERIFY(check);
        QSignalSpy checked(check, &SoundFileCheck::checked);
        check->check({tone, missing, corrupt, QStringLiteral(ZORVIK_ASSETS "/sound/2/begin.mp3")});
        QVERIFY(checked.wait(kWaitMs));
        const auto problems = checked.at(0).at(0).value<QList<SoundFileProblem>>();
        QCOMPARE(problems, (QList<SoundFileProblem>{{missing, MediaPlayer::Problem::FileMissing},
                                                    {corrupt, MediaPlayer::Problem::Undecodable}}));
        QTest::qWait(200);
        QCOMPARE(checked.size(), 1);
    }

    // The check before the day finds the chosen output absent, or muted with no floor to raise it.
    void checkFindsTheOutputAbsentOrMuted_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<bool>("muted");
        QTest::addColumn<int>("floor");
        QTest::addColumn<QString>("summary");
        QTest::addRow("present") << QStringLiteral("chosen") << false << 0 << QStringLiteral("Проверка звука: всё в порядке");
        QTest::addRow("absent") << QStringLiteral("usb_speakers") << false << 0 << QStringLiteral("Проверка звука: проблем — 1");
        QTest::addRow("muted") << QStringLiteral("chosen") << true << 0 << QStringLiteral("Проверка звука: проблем — 1");
        QTest::addRow("muted, with a floor") << QStringLiteral("chosen") << true << 50
                                              << QStringLiteral("Проверка звука: всё в порядке");
    }
    void checkFindsTheOutputAbsentOrMuted()
    {
        QFETCH(bool, muted);
        server.pactl({QStringLiteral("set-sink-mute"), QStringLiteral("chosen"), muted ? QStringLiteral("1")
                                                                                      : QStringLiteral("0")});
        BellOptions options;
        options.outputDevice = FETCH(QString, device);
        options.volumeFloor = FETCH(int, floor);
        SoundCheckRunner runner(files.path(), [&options] { return options; }, nullptr);
        QSignalSpy summary(&runner, &SoundCheckRunner::summaryChanged);
        runner.runSoon();
        QVERIFY(summary.wait(kWaitMs));
        QCOMPARE(summary.at(0).at(0).toString(), FETCH(QString, summary));
    }

    // Volume mixers and a school's sound policy see the program by name and each sound by its role.
    void streamsCarryTheProgramAndTheirRole_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("roleName");
        QTest::addRow("bell") << int(SoundRole::Event) << QStringLiteral("event");
        QTest::addRow("music") << int(SoundRole::Music) << QStringLiteral("music");
    }
    void streamsCarryTheProgramAndTheirRole()
    {
        QFETCH(int, role);
        QFETCH(QString, roleName);
        QSignalSpy started(player, &MediaPlayer::soundStarted);
        player->setFile(tone);
        player->setOutput({QString(), 0, SoundRole(role)});
        player->play();
        QVERIFY(started.wait(kWaitMs));
        const QString streams = server.pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")});
        player->stop();
        QVERIFY2(streams.contains(u"media.role = \"" + roleName + u'"'), qPrintable(streams));
        QVERIFY(streams.contains(u"application.name = \"Зорвик\""));
        QVERIFY(streams.contains(u"application.icon_name = \"zorvik\""));
    }
};

QTEST_GUILESS_MAIN(TestSoundOutput)
#include "test_sound_output.moc"
