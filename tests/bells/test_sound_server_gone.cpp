// The real player when the sound server goes away while a sound plays, or never answers: the sound
// fails as on a workstation without an audio output, and the next sound plays on the server that is
// there then.
#include "ui/media_player.h"

#include <QLocalServer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "support/sound_server.h"

namespace {
constexpr int kWaitMs = 30000;
}

class TestSoundServerGone : public QObject {
    Q_OBJECT

private slots:
    void theSoundFailsWithItsServerAndTheNextPlaysOnANewOne()
    {
        SoundServer first;
        if (const QString failure = first.start(); !failure.isEmpty())
            QSKIP(qPrintable(failure));
        qputenv("PULSE_SERVER", first.address().toUtf8());
        MediaPlayer* player = createMediaPlayer(this);
        QSignalSpy started(player, &MediaPlayer::soundStarted);
        QSignalSpy failed(player, &MediaPlayer::failed);
        QSignalSpy ended(player, &MediaPlayer::endOfMedia);
        player->setFile(QStringLiteral(ZORVIK_ASSETS "/sound/1/begin/Начало урока.mp3"));
        player->play();
        QVERIFY(started.wait(kWaitMs));
        QVERIFY(QTest::qWaitFor([player] { return player->position() >= 300; }, kWaitMs));
        QVERIFY2(player->duration() > 1000, "the sound is too short to be cut");
        first.stop();
        QVERIFY(failed.wait(kWaitMs));
        QCOMPARE(player->problem(), MediaPlayer::Problem::NoAudioDevice);
        QVERIFY(!player->isPlaying());

        SoundServer second;
        QVERIFY(second.start().isEmpty());
        qputenv("PULSE_SERVER", second.address().toUtf8());
        player->play();
        QVERIFY(ended.wait(kWaitMs));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(ended.size(), 1);
    }

    // A socket that takes the connection and never says a word, as a hung sound server does. The
    // sound client gives up after 30 s; a bell that late is still better than none, so the player
    // waits as long, but no longer.
    void aServerThatNeverAnswersFailsTheSound()
    {
        QTemporaryDir dir;
        QLocalServer silent;
        QVERIFY(silent.listen(dir.filePath(QStringLiteral("native"))));
        qputenv("PULSE_SERVER", (u"unix:" + silent.fullServerName()).toUtf8());
        MediaPlayer* player = createMediaPlayer(this);
        QSignalSpy started(player, &MediaPlayer::soundStarted);
        QSignalSpy failed(player, &MediaPlayer::failed);
        player->setFile(QStringLiteral(ZORVIK_ASSETS "/sound/2/begin.mp3"));
        player->play();
        QVERIFY(failed.wait(2 * kWaitMs));
        QVERIFY(silent.hasPendingConnections()); // the player did reach it
        QCOMPARE(player->problem(), MediaPlayer::Problem::NoAudioDevice);
        QVERIFY(!player->isPlaying());
        QCOMPARE(started.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSoundServerGone)
#include "test_sound_server_gone.moc"
