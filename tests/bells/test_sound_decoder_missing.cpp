// A sound module whose decoder module is not beside it: the files libsndfile reads play as ever, the
// others fail as undecodable, and stderr gets the loader's reason once.
#include "ui/media_player.h"
#include "ui/sound_module.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "support/loaded_library.h"

// Copies the sound module alone into a temporary folder and makes that the module folder, so the
// decoder is not found next to it. One player is then given the same non-audio file twice, and
// both attempts must end in the same problem.
class TestSoundDecoderMissing : public QObject {
    Q_OBJECT
    QTemporaryDir folder;

private slots:
    void initTestCase()
    {
        QVERIFY(QFile::copy(QStringLiteral(ZORVIK_SOUND_MODULE_FOLDER "/libzorvik-sound.so"),
                            folder.filePath(QStringLiteral("libzorvik-sound.so"))));
        setSoundModuleFolder(folder.path());
    }

    void otherFilesFailAsUndecodable()
    {
        const QString notAudio = folder.filePath(QStringLiteral("Thumbs.mp3"));
        QFile f(notAudio);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("\x01\x02 not a sound at all");
        f.close();
        MediaPlayer* player = createMediaPlayer(this);
        QSignalSpy failed(player, &MediaPlayer::failed);
        const QString module = folder.filePath(QStringLiteral("libzorvik-sound-decoder.so"));
        // Set up once, ahead of both plays, because the second failure must not bring a second
        // warning.
        expectOneLoaderWarning(QStringLiteral("Модуль декодера не открылся"), module);
        for (int i = 0; i < 2; ++i) {
            player->setFile(notAudio);
            player->play();
            // The wait runs the event loop and counts only signals that arrive during it, so a
            // failure emitted inside play() itself would time out here.
            QVERIFY(failed.wait(10000));
            QCOMPARE(player->problem(), MediaPlayer::Problem::Undecodable);
        }
        // Two plays, two signals: a failure reported twice would show up here.
        QCOMPARE(failed.size(), 2);
        QVERIFY(!libraryLoaded("libQt6Multimedia.so.6"));
    }
};

QTEST_GUILESS_MAIN(TestSoundDecoderMissing)
#include "test_sound_decoder_missing.moc"
