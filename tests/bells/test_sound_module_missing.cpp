// A program whose sound module cannot be opened: every sound fails as on a machine without an audio
// output, which the user is told about as such, and stderr gets the loader's reason once.
#include "ui/media_player.h"
#include "ui/sound_module.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "support/loaded_library.h"

class TestSoundModuleMissing : public QObject {
    Q_OBJECT
    QTemporaryDir emptyFolder;

private slots:
    void initTestCase() { setSoundModuleFolder(emptyFolder.path()); }

    void everySoundFailsForWantOfAnOutput()
    {
        MediaPlayer* player = createMediaPlayer(this);
        QSignalSpy failed(player, &MediaPlayer::failed);
        QSignalSpy started(player, &MediaPlayer::soundStarted);
        const QString module = emptyFolder.filePath(QStringLiteral("libzorvik-sound.so"));
        expectOneLoaderWarning(QStringLiteral("Звуковой модуль не открылся"), module);
        for (const char* file : {"/sound/2/begin.mp3", "/sound/2/end.mp3"}) {
            player->setFile(QStringLiteral(ZORVIK_ASSETS) + QString::fromLatin1(file));
            player->play();
            QVERIFY(player->isPlaying()); // the failure follows, as every failure of a sound
            QVERIFY(failed.wait(10000));
            QCOMPARE(player->problem(), MediaPlayer::Problem::NoAudioDevice);
            QVERIFY(!player->isPlaying());
        }
        QCOMPARE(failed.size(), 2);
        QCOMPARE(started.size(), 0);
        QCOMPARE(player->position(), 0);
        QVERIFY(!libraryLoaded("libQt6Multimedia.so.6"));
    }
};

QTEST_GUILESS_MAIN(TestSoundModuleMissing)
#include "test_sound_module_missing.moc"
