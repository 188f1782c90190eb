// The real player on a workstation whose sound server is gone: nothing sounds, nothing fails loudly,
// and the player takes the next file as usual.
#include "ui/media_player.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "support/loaded_library.h"

class TestSoundWithoutOutput : public QObject {
    Q_OBJECT
    QTemporaryDir nowhere;

private slots:
    void initTestCase()
    {
        // A sound server address where nothing listens; set before the player first looks for one.
        qputenv("PULSE_SERVER", (u"unix:" + nowhere.filePath(QStringLiteral("native"))).toUtf8());
    }

    // The sound libraries come with the first sound, not with the player: windows hold players from
    // the start of the program, which may not sound for hours.
    void playingReportsTheFailureAndGoesOn()
    {
        MediaPlayer* player = createMediaPlayer(this);
        QSignalSpy failed(player, &MediaPlayer::failed);
        QSignalSpy ended(player, &MediaPlayer::endOfMedia);
        for (const char* library : {"libQt6Multimedia.so.6", "libsndfile.so.1", "libpulse.so.0"})
            QVERIFY2(!libraryLoaded(library), library);
        for (const char* file : {"/sound/2/begin.mp3", "/sound/2/end.mp3"}) {
            player->setFile(QStringLiteral(ZORVIK_ASSETS) + QString::fromLatin1(file));
            player->setVolume(0.5);
            player->play();
            QVERIFY(player->isPlaying());
            QVERIFY(failed.wait(10000));
            QCOMPARE(player->problem(), MediaPlayer::Problem::NoAudioDevice);
            QVERIFY(!player->isPlaying());
        }
        QCOMPARE(failed.size(), 2);
        QCOMPARE(ended.size(), 0);
        // The sound server's client was asked; the multimedia libraries are for other files than these.
        QVERIFY(libraryLoaded("libpulse.so.0"));
        QVERIFY(!libraryLoaded("libQt6Multimedia.so.6"));
        player->stop();
        QCOMPARE(player->volume(), 0.5);
    }
};

QTEST_GUILESS_MAIN(TestSoundWithoutOutput)
#include "test_sound_without_output.moc"
