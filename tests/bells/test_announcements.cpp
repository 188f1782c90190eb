// Announcements and break music of the running program, heard through fake players.
#include "bells/bell_engine.h"
#include "app/window_wiring.h"
#include "status_strip/status_strip.h"
#include "side_panel/side_panel.h"
#include "settings/settings_window.h"
#include "settings/sound_output_box.h"
#include "ui/code_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include "support/messages.h"
#include "support/fetch.h"
#include <QTimer>

#include "support/fake_clock.h"
#include "support/fake_media_player.h"
#include "support/program_folder.h"
#include "support/running_program.h"

namespace {
const QString kBlank = QStringLiteral(" : : : : : :");

// Monday only: lessons 8:30-9:15, 9:25-10:10 and 10:30-11:15.
QByteArray mondayScheme()
{
    // Monday's six fields come first and six blank days follow, so a row has seven days. For
    // example, 8:30:9:15:45:10: is a lesson from 8:30 to 9:15, 45 minutes long, with 10 minutes
    // until the next one at 9:25.
    const auto monday = [](const char16_t* group) -> QString {
        return QString::fromUtf16(group) + kBlank.repeated(6);
    };
    return schemeFile(
        {monday(u"8:30:9:15:45:10:"), monday(u"9:25:10:10:45:20:"), monday(u"10:30:11:15:45: :")});
}

// 14 December 2026 is a Monday, the one day the scheme fills. Tests below read
// journal/2026-12-14.txt by name, so a change of this date must be made there too.
QDateTime monday(int h, int m, int s = 0)
{
    return QDateTime(QDate(2026, 12, 14), QTime(h, m, s));
}

// The values serve as indexes: chooseInGroup picks its row of buttons with them and the data table
// stores them as int. The order must stay lesson start 0, break 1, end 2.
enum Moment { LessonStart, Break, EndOfLessons };
} // namespace

// One program runs for the whole class, so schemes, settings and the players' lists of started
// files carry over from test to test. A test that needs a known point in the day calls restart()
// and then moves on with tickAt(); one that changes the sound output puts it back at its end.
class TestAnnouncements : public QObject {
    Q_OBJECT
    RunningProgram program;
    FakeClock clock{monday(8, 40)};

    QString file(const QString& relative) const { return program.folder.path(relative); }
    FakeMediaPlayer* announcer() const { return fake(bellEngine->announcementPlayer); }
    FakeMediaPlayer* music() const { return fake(bellEngine->musicPlayer); }

    // The clock is set first, because statusTick() works from the new time. Nothing waits: a step
    // from 9:14:59 to 9:15 is enough for the engine to see the lesson end.
    void tickAt(const QDateTime& t)
    {
        clock.set(t);
        bellEngine->statusTick();
    }
    // Scheme 1 in force, its status at `t` adopted silently, as after a start on a day whose
    // journal is still empty: a bell the journal holds never rings twice a day.
    void restart(const QDateTime& t)
    {
        // The tests share one Monday, so the same bells come due again. With the lines of an
        // earlier test left in the journal, the 9:15 bell would count as rung and stay silent.
        QDir(file(QStringLiteral("journal"))).removeRecursively();
        bellEngine->setSchemeInForceNumber(1);
        bellEngine->loadScheme(QStringLiteral("Первая"));
        // Tests restart just before a bell, say at 9:14:59, so that this tick sets the starting
        // status and the next one, at 9:15, is the change that rings.
        tickAt(t);
    }
    // Calls the engine directly, past the clock and the lesson times, so the choice of file can be
    // tested without a change of status.
    static void announce(int moment)
    {
        switch (moment) {
        case LessonStart:
            bellEngine->announceLessonStart();
            break;
        case Break:
            bellEngine->announceBreak();
            break;
        default:
            bellEngine->announceEndOfLessons();
            break;
        }
    }
    // The user's choice for one group: random, or the item at `index` selected.
    static void chooseInGroup(int moment, bool random, int index)
    {
        // The rows stand in the order of Moment, so groups[moment] is the right group; a moment
        // outside 0 to 2 would read past the array.
        const struct {
            QRadioButton* random;
            QRadioButton* selected;
            QComboBox* combo;
        } groups[] = {{settingsWindow()->startRandomButton, settingsWindow()->startSelectedButton, settingsWindow()->startFileCombo},
                      {settingsWindow()->breakRandomButton, settingsWindow()->breakSelectedButton, settingsWindow()->breakFileCombo},
                      {settingsWindow()->endRandomButton, settingsWindow()->endSelectedButton, settingsWindow()->endFileCombo}};
        // click() sends the button's clicked signal as a user's press does; setChecked() would
        // not.
        const auto& g = groups[moment];
        (random ? g.random : g.selected)->click();
        // An empty folder gives an empty combo box: with a count of 0 even index 0 is out of
        // range, and the selection is left as it is.
        if (!random && index < g.combo->count())
            g.combo->setCurrentIndex(index);
    }

private slots:
    void initTestCase()
    {
        // The fakes must be in place before program.start(), since announcer() and music() expect
        // the engine's players to be fakes. The sound files and schemes are written before the
        // start as well, so that it finds them.
        useFakeMediaPlayers();
        for (const char16_t* name : {u"Урок 1.mp3", u"Урок 2.mp3", u"Урок 3.mp3"})
            program.folder.write(u"sound/1/begin/" + QString::fromUtf16(name), "ID3");
        program.folder.write(QStringLiteral("sound/1/peremena/Перемена.mp3"), "ID3");
        program.folder.write(QStringLiteral("sound/1/peremena/старые/Отдых.mp3"), "ID3");
        // This voice folder is made but left empty. The empty-folder rows and the test of the
        // break sound at the end of lessons rely on it.
        QDir().mkpath(program.folder.path(u"sound/1/end"));
        for (const char16_t* name : {u"begin.mp3", u"peremena.mp3", u"end.mp3"})
            program.folder.write(u"sound/2/" + QString::fromUtf16(name), "ID3");
        for (const char16_t* name : {u"A.mp3", u"B.mp3", u"C.mp3"})
            program.folder.write(u"music/" + QString::fromUtf16(name), "ID3");
        program.writeList({QStringLiteral("Первая"), QStringLiteral("Вторая")});
        program.folder.write(QStringLiteral("local/Первая.ini"), mondayScheme());
        program.folder.write(QStringLiteral("local/Вторая.ini"), mondayScheme());
        program.start();
        QVERIFY(announcer());
        QVERIFY(music());
        QTRY_COMPARE(bellEngine->options().musicFiles.size(), 3); // read once the start has shown its status
    }

    // QtTest runs this before each test and each data row. It does not reset the random or
    // selected choice of a group, the scheme in force or the music volume; a test that depends on
    // those sets them itself.
    void init()
    {
        settingsWindow()->announcementsBox->setChecked(true);
        settingsWindow()->breakMusicBox->setChecked(true);
        settingsWindow()->breakInsteadOfEndBox->setChecked(false);
        settingsWindow()->voiceButton->click();
        settingsWindow()->announcementVolumeSlider->setValue(65);
    }

    void announcementFollowsTheOptions_data()
    {
        QTest::addColumn<bool>("voice");
        QTest::addColumn<bool>("random");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("moment");
        // An empty path means that nothing may start.
        QTest::addColumn<QString>("played");
        QTest::addRow("voice, selected, lesson start")
            << true << false << 1 << int(LessonStart) << QStringLiteral("sound/1/begin/Урок 2.mp3");
        QTest::addRow("voice, selected, break")
            << true << false << 0 << int(Break) << QStringLiteral("sound/1/peremena/Перемена.mp3");
        QTest::addRow("voice, selected from a subfolder")
            << true << false << 1 << int(Break) << QStringLiteral("sound/1/peremena/Отдых.mp3");
        QTest::addRow("voice, selected, empty folder")
            << true << false << 0 << int(EndOfLessons) << QString();
        QTest::addRow("voice, random, empty folder") << true << true << 0 << int(EndOfLessons) << QString();
        // With the bell chosen, the group's own choice has no effect: the third voice file is
        // selected here, yet sound/2/begin.mp3 plays.
        QTest::addRow("bell, lesson start")
            << false << false << 2 << int(LessonStart) << QStringLiteral("sound/2/begin.mp3");
        QTest::addRow("bell, break") << false << true << 0 << int(Break)
                                     << QStringLiteral("sound/2/peremena.mp3");
        QTest::addRow("bell, end, empty voice folder")
            << false << false << 0 << int(EndOfLessons) << QStringLiteral("sound/2/end.mp3");
    }
    void announcementFollowsTheOptions()
    {
        QFETCH(int, moment);
        QFETCH(QString, played);
        (FETCH(bool, voice) ? settingsWindow()->voiceButton : settingsWindow()->bellButton)->click();
        chooseInGroup(moment, FETCH(bool, random), FETCH(int, index));
        // The player keeps its state from the row before, so its file is emptied and the number of
        // starts noted. The checks then look at what this one announcement did.
        announcer()->setFile({});
        const qsizetype before = announcer()->started.size();
        announce(moment);
        if (played.isEmpty()) {
            QCOMPARE(announcer()->started.size(), before);
            QVERIFY(!announcer()->isPlaying());
            return;
        }
        QCOMPARE(announcer()->started.size(), before + 1);
        QCOMPARE(announcer()->started.last(), file(played));
        QVERIFY(announcer()->isPlaying());
        // init() set the slider to 65 and the player takes the volume as a fraction, hence 0.65.
        QCOMPARE(announcer()->volume(), 0.65);
    }

    void randomChoiceReachesEveryFile()
    {
        chooseInGroup(LessonStart, true, 0);
        QSet<QString> heard;
        // 90 draws miss one of three files with a chance of about 1 in 10^15.
        for (int i = 0; i < 90; ++i) {
            bellEngine->announceLessonStart();
            heard << announcer()->file();
        }
        // Equal sets mean that each voice file was drawn. The size check is needed as well: had
        // the engine read just two files, both sets could match and still be too small.
        QCOMPARE(heard, QSet<QString>(bellEngine->options().voiceFiles[0].cbegin(), bellEngine->options().voiceFiles[0].cend()));
        QCOMPARE(heard.size(), 3);
    }

    // With the option on, the end of lessons takes the sound chosen for the break. The end's own
    // folder is empty, so a file in the player shows that the break's choice was used, and no file
    // shows that it was not.
    void breakInsteadOfEndFollowsTheSchemeInForce()
    {
        settingsWindow()->breakInsteadOfEndBox->setChecked(true);
        chooseInGroup(Break, false, 0);
        chooseInGroup(EndOfLessons, false, 0);
        restart(monday(11, 14, 59));
        announcer()->setFile({});
        tickAt(monday(11, 15));
        QCOMPARE(bellEngine->lastStatus(), int(AfterLessons));
        QCOMPARE(announcer()->file(), file(QStringLiteral("sound/1/peremena/Перемена.mp3")));

        statusStrip->showNextScheme(); // the second, last scheme of the list
        QCOMPARE(bellEngine->schemeInForceNumber(), 2);
        announcer()->setFile({});
        // Called directly, as the clock stays at 11:15, where the end of lessons was already
        // reached. The box ticked above does not count for the second scheme.
        bellEngine->announceEndOfLessons();
        QCOMPARE(announcer()->file(), QString()); // the end's own choice: an empty folder
    }

    // A bell belongs to a change of status, not to a tick: 9:15 starts the break and 9:25 the
    // lesson, while 9:16 is still the same break and adds nothing. The list from `before` on must
    // therefore hold exactly two files.
    void statusChangesAnnounce()
    {
        chooseInGroup(LessonStart, false, 2);
        chooseInGroup(Break, false, 0);
        restart(monday(8, 40));
        const qsizetype before = announcer()->started.size();
        tickAt(monday(9, 15));
        tickAt(monday(9, 16));
        tickAt(monday(9, 25));
        QCOMPARE(announcer()->started.mid(before),
                 QStringList({file(QStringLiteral("sound/1/peremena/Перемена.mp3")),
                              file(QStringLiteral("sound/1/begin/Урок 3.mp3"))}));
    }

    // Announcements and break music are separate switches: at 9:15 the break begins without a
    // sound, but the music timer is set all the same.
    void announcementsOffLeaveTheMusicAlone()
    {
        settingsWindow()->announcementsBox->setChecked(false);
        restart(monday(9, 14, 59));
        const qsizetype before = announcer()->started.size();
        tickAt(monday(9, 15));
        QCOMPARE(bellEngine->lastStatus(), int(InBreak));
        QCOMPARE(announcer()->started.size(), before);
        QVERIFY(bellEngine->musicTimer->isActive());
        // Called by hand in place of the timer's timeout, so the test does not wait out the delay.
        bellEngine->musicTick();
        QVERIFY(music()->isPlaying());
        tickAt(monday(9, 25));
    }

    void musicGoesOnAcrossBreaks()
    {
        // A fresh reading puts the list back to its first track; without it the place reached by
        // an earlier test would decide what plays first.
        bellEngine->readMusicList(); // as after a start
        music()->started.clear();
        restart(monday(9, 14, 59));
        tickAt(monday(9, 15));
        // The music waits 7 seconds after the break begins, and nothing may start before that.
        QCOMPARE(bellEngine->musicTimer->interval(), 7000);
        QVERIFY(music()->started.isEmpty());
        bellEngine->musicTick(); // 7 s into the break
        QCOMPARE(music()->started, QStringList{file(QStringLiteral("music/A.mp3"))});
        QCOMPARE(bellEngine->musicState(), Announcer::MusicState::Playing);
        // The end of a track starts the next one at once, without a music tick.
        music()->finish();
        QCOMPARE(music()->started.last(), file(QStringLiteral("music/B.mp3")));
        QVERIFY(music()->isPlaying());
        tickAt(monday(9, 25)); // the lesson stops the music during B
        QVERIFY(!music()->isPlaying());
        QVERIFY(!bellEngine->musicTimer->isActive());

        // The second break goes on after the track that was cut off: B was stopped, so C comes
        // next. When C ends, the list begins again, which gives A, B, C, A over both breaks.
        tickAt(monday(10, 10));
        bellEngine->musicTick();
        music()->finish();
        QCOMPARE(music()->started,
                 QStringList({file(QStringLiteral("music/A.mp3")), file(QStringLiteral("music/B.mp3")),
                              file(QStringLiteral("music/C.mp3")), file(QStringLiteral("music/A.mp3"))}));
        tickAt(monday(10, 30));
        QVERIFY(!music()->isPlaying());
    }

    void musicVolumeChangesAtOnce()
    {
        settingsWindow()->musicVolumeSlider->setValue(50);
        restart(monday(9, 14, 59));
        tickAt(monday(9, 15));
        bellEngine->musicTick();
        QCOMPARE(music()->volume(), 0.5);
        // The new volume reaches the track that is already playing, without another music tick,
        // and is stored at once as the text 30.
        settingsWindow()->musicVolumeSlider->setValue(30);
        QVERIFY(music()->isPlaying());
        QCOMPARE(music()->volume(), 0.3);
        QCOMPARE(program.cell("set_2", 2), QStringLiteral("30"));
        tickAt(monday(9, 25));
    }

    void musicSwitchedOffStopsAtTheNextMusicTick()
    {
        restart(monday(9, 14, 59));
        tickAt(monday(9, 15));
        bellEngine->musicTick();
        QVERIFY(music()->isPlaying());
        // Clearing the box leaves the track playing. The option takes effect in musicTick(), which
        // stops both the player and the timer.
        settingsWindow()->breakMusicBox->setChecked(false);
        QVERIFY(music()->isPlaying());
        bellEngine->musicTick();
        QVERIFY(!music()->isPlaying());
        QVERIFY(!bellEngine->musicTimer->isActive());
        // A status tick in the same break must not set the timer again, or the music would come
        // back although it is switched off.
        tickAt(monday(9, 16));
        QVERIFY(!bellEngine->musicTimer->isActive());
    }

    void unplayableTrackGivesWayToTheNext()
    {
        restart(monday(9, 14, 59));
        tickAt(monday(9, 15));
        bellEngine->musicTick();
        const qsizetype started = music()->started.size();
        // A failed track is handled unlike a finished one: the timer stays active, but nothing
        // starts until the next music tick. A row of broken files is thus tried one per tick and
        // not in a tight loop.
        music()->fail();
        QCOMPARE(bellEngine->musicState(), Announcer::MusicState::NextTrackDue);
        QVERIFY(bellEngine->musicTimer->isActive());
        QCOMPARE(music()->started.size(), started);
        bellEngine->musicTick();
        QCOMPARE(music()->started.size(), started + 1);
        QVERIFY(music()->isPlaying());
        tickAt(monday(9, 25));
    }

    // Every bell that was due is in the journal with what became of it; a bell that could not
    // sound is told to the user once a day, with its cause.
    void everyDueBellIsJournalledAndAFailureToldOncePerDay()
    {
        settingsWindow()->bellButton->click(); // bell sounds
        restart(monday(9, 14, 58));
        dismissMessages();
        // The refusal holds until it is taken back below, so the 9:15 and the 9:25 bell fail for
        // the same cause. The user is told of the first; the second goes to the journal alone.
        announcer()->refuseWith = MediaPlayer::Problem::NoAudioDevice;
        tickAt(monday(9, 15));
        QVERIFY2(messageWindow->messageText->text().contains(u"нет звукового устройства"), qPrintable(messageWindow->messageText->text()));
        dismissMessages();
        tickAt(monday(9, 25));
        QVERIFY(!messageWindow->isVisible()); // nothing more was told
        announcer()->refuseWith = MediaPlayer::Problem::None;
        tickAt(monday(10, 10)); // this one sounds
        // A bell that is switched off is not told as a failure: at 10:30 there is no message, yet
        // the journal gets a line that says why.
        settingsWindow()->announcementsBox->setChecked(false);
        tickAt(monday(10, 30));
        QVERIFY(!messageWindow->isVisible()); // nothing more was told

        const QStringList lines = decodeLocalText(program.folder.read(QStringLiteral("journal/2026-12-14.txt")))
                                      .split(u'\n', Qt::SkipEmptyParts);
        // Searches from the end, so the last line for a time counts. Without one the result is an
        // empty string and the contains() checks fail.
        const auto lineAt = [&](const char* time) {
            const auto it = std::find_if(lines.crbegin(), lines.crend(), [&](const QString& l) {
                return l.startsWith(QLatin1String(time));
            });
            return it == lines.crend() ? QString() : *it;
        };
        QVERIFY(lineAt("09:15:00").contains(u"не прозвенел: нет звукового устройства"));
        QVERIFY(lineAt("09:25:00").contains(u"не прозвенел: нет звукового устройства"));
        // The fake clock stands still during a tick, so the bell planned for 10:10:00 is also
        // noted as rung at 10:10:00.
        QVERIFY(lineAt("10:10:00").contains(u": прозвенел в 10:10:00, файл " + file(QStringLiteral("sound/2/peremena.mp3"))));
        QVERIFY(lineAt("10:30:00").contains(u"не прозвенел: оповещение выключено"));
    }

    // The output and the floor the user chose are stored and reach the players: the bell with its
    // floor and the other sound lowered, the music without either, each with its role.
    void chosenOutputReachesThePlayers()
    {
        SoundOutputBox* box = settingsWindow()->soundOutput;
        box->showStored(QString(), 0);
        box->showStored(QStringLiteral("school_hall"), 0); // a stored output that is not there now
        // Qt sends activated() when a user picks an entry, not when code sets one, so the test
        // sends it itself.
        emit box->devices()->activated(box->devices()->currentIndex());
        box->floor()->setValue(40);
        QCOMPARE(program.cell("set_1", 1), QStringLiteral("school_hall"));
        QCOMPARE(program.cell("set_1", 2), QStringLiteral("40"));
        QVERIFY(box->devices()->currentText().contains(u"school_hall"));

        restart(monday(9, 14, 58));
        tickAt(monday(9, 15));
        QCOMPARE(announcer()->output.device, QStringLiteral("school_hall"));
        QCOMPARE(announcer()->output.floorPercent, 40);
        QVERIFY(announcer()->output.role == SoundRole::Event);
        // The bell lowers other sound to 20 percent, while the 100 expected of the music below
        // leaves it as loud as it was.
        QCOMPARE(announcer()->output.othersPercent, 20);
        bellEngine->musicTick();
        QCOMPARE(music()->output.device, QStringLiteral("school_hall"));
        QCOMPARE(music()->output.floorPercent, 0);
        QVERIFY(music()->output.role == SoundRole::Music);
        QCOMPARE(music()->output.othersPercent, 100);

        // Back to the default output and no floor, because the settings outlast this test. The
        // default is stored as an empty name.
        emit box->devices()->activated(0); // "По умолчанию"
        box->floor()->setValue(0);
        QCOMPARE(program.cell("set_1", 1), QString());
        QCOMPARE(program.cell("set_1", 2), QStringLiteral("0"));
    }

    // A school that does not want other sound lowered says so once; it stays so after a restart.
    void otherSoundIsLeftAloneWhenTheUserSaysSo()
    {
        SoundOutputBox* box = settingsWindow()->soundOutput;
        QVERIFY(box->lowerOthers()->isChecked());
        box->lowerOthers()->click();
        QCOMPARE(program.cell("set_1", 10), QStringLiteral("0"));

        restart(monday(9, 14, 58));
        QVERIFY(!settingsWindow()->soundOutput->lowerOthers()->isChecked());
        tickAt(monday(9, 15));
        QCOMPARE(announcer()->output.othersPercent, 100);

        // Ticked again for the tests that follow, as the option is stored.
        settingsWindow()->soundOutput->lowerOthers()->click();
        QCOMPARE(program.cell("set_1", 10), QStringLiteral("1"));
    }

    // What the player says of its output is in the journal at every bell and told once a day.
    void outputTroubleIsJournalledAndToldOncePerDay_data()
    {
        QTest::addColumn<bool>("missing");
        QTest::addColumn<QString>("said");
        QTest::addRow("chosen output absent") << true
            << QStringLiteral("Устройство вывода «school_hall» не найдено, звонок прозвучал на устройстве по умолчанию");
        QTest::addRow("output muted") << false
            << QStringLiteral("Звук устройства вывода выключен, звонок прозвучал неслышно");
    }
    void outputTroubleIsJournalledAndToldOncePerDay()
    {
        QFETCH(bool, missing);
        QFETCH(QString, said);
        // The signal is sent by hand right after a tick that rang a bell, so the engine takes it
        // as news of that bell.
        const auto playerSays = [&] {
            if (missing)
                emit announcer()->outputMissing(QStringLiteral("school_hall"));
            else
                emit announcer()->outputMuted();
        };
        restart(monday(9, 14, 58));
        dismissMessages();
        tickAt(monday(9, 15));
        playerSays();
        QVERIFY2(messageWindow->messageText->text().startsWith(said), qPrintable(messageWindow->messageText->text()));
        // The advice names the setting to look at, which differs with the trouble: the output
        // device if it is missing, the floor if it is muted.
        QVERIFY(messageWindow->messageText->text().contains(missing ? u"«Устройство вывода»" : u"«Не тише … %»"));
        dismissMessages();
        tickAt(monday(9, 25));
        playerSays();
        QVERIFY(!messageWindow->isVisible()); // nothing more was told

        const QString journal = decodeLocalText(program.folder.read(QStringLiteral("journal/2026-12-14.txt")));
        QCOMPARE(journal.count(said), 2);
    }

    // The check before the day decodes every file a bell may play, at the start and after a new
    // list; what fails is told in one message and noted in the journal, and the side panel shows
    // the finding. The same finding again is not told again.
    void soundCheckTellsWhatFails()
    {
        settingsWindow()->bellButton->click(); // bell sounds
        // With the bell chosen and the music off, the three files of sound/2 are all that may
        // play, so neither voice files nor music belong in the request.
        settingsWindow()->breakMusicBox->setChecked(false);
        clock.set(monday(9, 0));
        FakeSoundFileCheck* check = fakeSoundFileCheck();
        QVERIFY(check);
        // Earlier requests are cleared away, so that the wait below ends with the one that
        // loadSchemeList() causes.
        check->asked.clear();
        bellEngine->loadSchemeList();
        QTRY_VERIFY(!check->asked.isEmpty());
        QCOMPARE(check->asked.last(),
                 (QStringList{file(QStringLiteral("sound/2/begin.mp3")), file(QStringLiteral("sound/2/end.mp3")),
                              file(QStringLiteral("sound/2/peremena.mp3"))}));

        dismissMessages();
        const QList<SoundFileProblem> problems{
            {file(QStringLiteral("sound/2/end.mp3")), MediaPlayer::Problem::FileMissing},
            {file(QStringLiteral("sound/2/begin.mp3")), MediaPlayer::Problem::Undecodable}};
        // The test plays the checker's part and sends the finding. Both problems must end up in
        // one message, and the journal line carries the 09:00:00 of the fake clock.
        emit check->checked(problems);
        const QString message = messageWindow->messageText->text();
        QVERIFY2(message.startsWith(u"Проверка звука нашла проблемы"), qPrintable(message));
        QVERIFY(message.contains(u"звуковой файл не найден: " + file(QStringLiteral("sound/2/end.mp3"))));
        QVERIFY(message.contains(u"Проверьте, что файл «end.mp3» лежит в папке"));
        QVERIFY(message.contains(u"звуковой файл не удаётся воспроизвести: " + file(QStringLiteral("sound/2/begin.mp3"))));
        QCOMPARE(sidePanel->toolTip(), QStringLiteral("Проверка звука: проблем — 2"));
        const QString journal = decodeLocalText(program.folder.read(QStringLiteral("journal/2026-12-14.txt")));
        QVERIFY2(journal.contains(u"09:00:00 Проверка звука: звуковой файл не найден, файл " +
                                  file(QStringLiteral("sound/2/end.mp3"))),
                 qPrintable(journal));

        dismissMessages();
        emit check->checked(problems);
        QVERIFY(!messageWindow->isVisible()); // nothing more was told
        // An empty finding means that nothing fails. It brings no message, but it must clear the
        // count of 2 from the side panel.
        emit check->checked({});
        QVERIFY(!messageWindow->isVisible()); // nothing more was told
        QCOMPARE(sidePanel->toolTip(), QStringLiteral("Проверка звука: всё в порядке"));
    }

    // A journal that cannot be written (its folder replaced by a file, a full disk) is told once a
    // day, like a bell that cannot sound; the bells ring on.
    void unwritableJournalIsToldOncePerDay()
    {
        const QString journal = file(QStringLiteral("journal"));
        // The folder has to go first, as a plain file then takes its name. No day file can be
        // created beneath a file.
        QVERIFY(QDir(journal).removeRecursively());
        program.folder.write(QStringLiteral("journal"), "notes\r\n");
        settingsWindow()->bellButton->click(); // bell sounds
        // restart() does not clear the obstacle: QDir::removeRecursively() finds no directory at
        // this path and leaves the file alone.
        restart(monday(9, 14, 58));
        dismissMessages();
        tickAt(monday(9, 15));
        QVERIFY2(messageWindow->messageText->text().startsWith(u"Журнал звонков не записывается."), qPrintable(messageWindow->messageText->text()));
        QCOMPARE(announcer()->file(), file(QStringLiteral("sound/2/peremena.mp3")));
        dismissMessages();
        tickAt(monday(9, 25));
        QVERIFY(!messageWindow->isVisible()); // nothing more was told
        // The journal must neither write into the foreign file nor replace it. The file is then
        // removed so that the folder can be made again.
        QCOMPARE(program.folder.read(QStringLiteral("journal")), QByteArray("notes\r\n"));
        QVERIFY(QFile::remove(journal));
    }
};

QTEST_MAIN(TestAnnouncements)
#include "test_announcements.moc"
