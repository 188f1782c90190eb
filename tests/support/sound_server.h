#pragma once
// A PulseAudio of the test's own with a null sink (more can be added), and parec recording what
// reaches one of them.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

// Interleaved 16-bit stereo samples at 44.1 kHz, as recorded and as decoded for comparison.
struct Pcm {
    QByteArray bytes;
    qsizetype samples() const { return bytes.size() / 2; }
    qint16 at(qsizetype i) const { return qFromLittleEndian<qint16>(bytes.constData() + 2 * i); }
};

// A PulseAudio of the test's own with one null sink, reachable only through its socket.
class SoundServer {
public:
    ~SoundServer() { stop(); }

    // Ends the server, and with it the connections of its clients.
    void stop()
    {
        daemon_.terminate();
        if (!daemon_.waitForFinished(5000))
            daemon_.kill();
    }

    // Why the server could not start; empty when it runs.
    QString start()
    {
        for (const char* tool : {"pulseaudio", "parec", "pactl"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                return QStringLiteral("%1 is not installed").arg(QString::fromLatin1(tool));
        if (!dir_.isValid())
            return QStringLiteral("no temporary folder for the sound server");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
        env.insert(QStringLiteral("HOME"), dir_.path());
        daemon_.setProcessEnvironment(env);
        daemon_.setProcessChannelMode(QProcess::MergedChannels);
        daemon_.start(QStringLiteral("pulseaudio"),
                      {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                       QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                       QStringLiteral("--log-target=stderr"), QStringLiteral("-L"),
                       QStringLiteral("module-null-sink sink_name=nullsink"), QStringLiteral("-L"),
                       u"module-native-protocol-unix auth-anonymous=1 socket=" + socket()});
        const bool up = QTest::qWaitFor(
            [this] { return daemon_.state() == QProcess::NotRunning || QFile::exists(socket()); }, 10000);
        if (!up || daemon_.state() == QProcess::NotRunning)
            return u"PulseAudio did not start: " + QString::fromLocal8Bit(daemon_.readAll()).trimmed();
        return {};
    }

    QString address() const { return u"unix:" + socket(); }

    // Starts the server, and makes it the one this process and its children play to.
    QString startForThisProcess()
    {
        const QString failure = start();
        if (failure.isEmpty())
            qputenv("PULSE_SERVER", address().toUtf8());
        return failure;
    }

    // What pactl printed for these arguments, on this server; empty where it failed.
    QString pactl(const QStringList& arguments) const
    {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), address());
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral("pactl"), arguments);
        if (!tool.waitForFinished(10000) || tool.exitCode() != 0)
            return {};
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }

    // Adds a null sink of this name and description; the number of its module, to remove it by.
    QString addSink(const QString& name, const QString& description) const
    {
        return pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"), u"sink_name=" + name,
                      u"sink_properties=device.description=" + description});
    }

    void removeModule(const QString& module) const { pactl({QStringLiteral("unload-module"), module}); }

private:
    QString socket() const { return dir_.path() + u"/native"; }

    QTemporaryDir dir_;
    QProcess daemon_;
};

// parec on a null sink's monitor.
class Recorder {
public:
    explicit Recorder(const QString& server, const QString& sink = QStringLiteral("nullsink"))
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), server);
        parec_.setProcessEnvironment(env);
        QObject::connect(&parec_, &QProcess::readyReadStandardOutput, &parec_,
                         [this] { pcm_.bytes += parec_.readAllStandardOutput(); });
        parec_.start(QStringLiteral("parec"),
                     {QStringLiteral("-d"), sink + u".monitor",
                      QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
                      QStringLiteral("--channels=2"), QStringLiteral("--latency-msec=20")});
        pactl_.setProcessEnvironment(env);
    }
    ~Recorder()
    {
        parec_.kill();
        parec_.waitForFinished();
    }

    // True once parec's stream is connected, so nothing played afterwards escapes it; with
    // `recorders` more of them, once all are.
    bool waitUntilRecording(int recorders = 1)
    {
        return QTest::qWaitFor(
            [this, recorders] {
                pactl_.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"),
                                                       QStringLiteral("source-outputs")});
                pactl_.waitForFinished();
                const QByteArray lines = pactl_.readAllStandardOutput().trimmed();
                return !lines.isEmpty() && lines.count('\n') + 1 >= recorders;
            },
            10000);
    }

    Pcm stop()
    {
        QTest::qWait(300); // the silence after the sound, and parec's own latency
        parec_.terminate();
        parec_.waitForFinished();
        pcm_.bytes += parec_.readAllStandardOutput();
        pcm_.bytes.truncate(pcm_.bytes.size() / 4 * 4);
        return pcm_;
    }

private:
    QProcess parec_;
    QProcess pactl_;
    Pcm pcm_;
};
