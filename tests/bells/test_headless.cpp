// The bells with no display: the real program started with --headless rings a lesson in at its
// second through a private sound server, and its journal and output say so.
#include "settings/settings_cells.h"
#include "settings/settings_store.h"
#include "ui/code_page.h"

#include <QDateTime>
#include <QProcess>
#include <QTest>

#include "support/program_folder.h"
#include "support/sound_server.h"

namespace {
QString clockText(const QTime& t) { return t.toString(QStringLiteral("H:mm")); }

void setCell(const ProgramFolder& folder, SettingCell cell, const QString& value)
{
    SettingsStore(folder.path(u"data.bcs"))
        .write(QStringLiteral("Setting"), QString::fromLatin1(cell.column), value, QString::number(cell.id));
}
} // namespace

class TestHeadless : public QObject {
    Q_OBJECT
    SoundServer sound;
    QTemporaryDir runtime;
    ProgramFolder folder;

private slots:
    void ringsALessonInAtItsSecond()
    {
        if (const QString problem = sound.start(); !problem.isEmpty())
            QSKIP(qPrintable(problem));
        // The lesson starts at the next turn of a minute at least ten seconds away, so the program
        // has taken over the status before it.
        const QDateTime now = QDateTime::currentDateTime();
        const QDateTime soon = now.addSecs(70);
        const QDateTime bell(soon.date(), QTime(soon.time().hour(), soon.time().minute()));
        if (bell.date() != now.date())
            QSKIP("the bell would fall on the next day");
        const QString start = clockText(bell.time());
        const QString end = clockText(bell.time().addSecs(60));
        folder.write(QStringLiteral("local/spisok.ini"), encodeLocalText(QStringLiteral("\r\n\r\n\r\n\r\n\r\n\r\nЗвонок\r\n")));
        folder.write(QStringLiteral("local/Звонок.ini"), schemeFile({sameEveryDay(start + u':' + end + u":1: :")}));
        SettingsStore::provision(folder.path(u"data.bcs"), folder.path(u"data.000"));
        setCell(folder, Cells::announcements, QStringLiteral("1"));
        setCell(folder, Cells::voice, QStringLiteral("0"));
        setCell(folder, Cells::localSchemes, QStringLiteral("1"));
        QVERIFY(QDir().mkpath(folder.path(u"sound/2")));
        QVERIFY(QFile::copy(QStringLiteral(ZORVIK_ASSETS "/sound/2/begin.mp3"), folder.path(u"sound/2/begin.mp3")));

        Recorder recorder(sound.address());
        QVERIFY(recorder.waitUntilRecording());
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), sound.address());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(folder.path());
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(ZORVIK_EXECUTABLE), {QStringLiteral("--headless")});
        QVERIFY(program.waitForStarted());
        QByteArray output;
        const QByteArray ringing = "прозвенел в " + bell.toString(QStringLiteral("HH:mm:")).toUtf8();
        QTRY_VERIFY_WITH_TIMEOUT((output += program.readAll()).contains(ringing), 90000);
        // At its second: the sound started within the two seconds after the bell's moment.
        const QByteArray played = output.mid(output.indexOf(ringing), ringing.size() + 2);
        QVERIFY2(played.endsWith("00") || played.endsWith("01"), played.constData());
        QTest::qWait(3000); // the bell plays on after its start was reported
        const Pcm recorded = recorder.stop();
        program.terminate();
        QVERIFY(program.waitForFinished(10000));

        QVERIFY2(output.contains("Звонок | Уроки начнутся через"), output.constData());
        const QString journal =
            decodeLocalText(folder.read(u"journal/" + bell.toString(QStringLiteral("yyyy-MM-dd")) + u".txt"));
        QVERIFY2(journal.contains(QString::fromUtf8(played)), qPrintable(journal));
        qsizetype loud = 0;
        for (qsizetype i = 0; i < recorded.samples(); ++i)
            loud += std::abs(recorded.at(i)) > 1000 ? 1 : 0;
        QVERIFY2(loud > 44100, "the bell did not reach the sound card for half a second");
    }
};

QTEST_GUILESS_MAIN(TestHeadless)
#include "test_headless.moc"
