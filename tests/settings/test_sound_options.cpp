// The "Звук" and "Громкость" options of the settings window, stored in the real settings file.
#include "bells/bell_engine.h"
#include "app/settings_wiring.h"
#include "app/window_wiring.h"
#include "settings/program_settings.h"
#include "status_strip/status_strip.h"
#include "settings/settings_window.h"
#include "ui/clickable_image.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include "support/bell_thread.h"
#include "support/combo_items.h"
#include "support/fetch.h"

#include "support/fake_media_player.h"
#include "support/program_folder.h"
#include "support/running_program.h"

namespace {
// The widgets of one sound group, together with the place of its choice in the settings. The index
// row is derived as `randomId + 1`: 3 gives 4 for the lesson start, 5 gives 6 for the break, 7
// gives 8 for the end of lessons.
struct Group {
    QRadioButton* random;
    QRadioButton* selected;
    QComboBox* combo;
    ClickableImage* image;
    int randomId; // row of the cell set_2 that holds "random"; the index follows in the next row
};

// Takes 0 for lesson start, 1 for break or 2 for end of lessons; the index is not checked. The
// pointers are read from the settings window at each call, so the window has to exist first, which
// is why data rows carry the number and not a Group.
Group group(int i)
{
    const Group groups[] = {{settingsWindow()->startRandomButton, settingsWindow()->startSelectedButton, settingsWindow()->startFileCombo, settingsWindow()->startPreview, 3},
                            {settingsWindow()->breakRandomButton, settingsWindow()->breakSelectedButton, settingsWindow()->breakFileCombo, settingsWindow()->breakPreview, 5},
                            {settingsWindow()->endRandomButton, settingsWindow()->endSelectedButton, settingsWindow()->endFileCombo, settingsWindow()->endPreview, 7}};
    return groups[i];
}

} // namespace

// One program and one settings window serve all the slots, which Qt Test runs in the order they
// are declared. The start-up slots compare with what initTestCase stored, so they must stay ahead
// of the slots that click, move sliders or write cells. Later slots begin with the state their
// predecessors left and therefore first put their own group into the mode they need.
class TestSoundOptions : public QObject {
    Q_OBJECT
    RunningProgram program;

    // Rows 1 and 2 hold the announcement and music volumes, rows 3 to 8 the three groups in pairs.
    // Values are compared as text, so a number that was never parsed can be checked too.
    QString cell(int id) { return program.cell("set_2", id); }
    // The cast gives null unless the window's player was made by the fake factory.
    FakeMediaPlayer* preview() const { return fake(settingsWindow()->previewPlayer); }

private slots:
    void initTestCase()
    {
        // Must precede program.start(): the factories affect just the players and sound checks
        // created after this call.
        useFakeMediaPlayers();
        // A few bytes are enough for a sound, since the fakes decode nothing.
        program.folder.write(QStringLiteral("sound/1/begin/Внимание.mp3"), "ID3");
        program.folder.write(QStringLiteral("sound/1/begin/Звонок.ogg"), "OggS");
        program.folder.write(QStringLiteral("sound/1/begin/Урок.wav"), "RIFF");
        program.folder.write(QStringLiteral("sound/1/peremena/Перемена.mp3"), "ID3");
        program.folder.write(QStringLiteral("sound/1/peremena/Отдых/Тишина.mp3"), "ID3");
        program.folder.write(QStringLiteral("sound/1/peremena/Thumbs.db"), "not audio");
        // An empty folder gives the third group a list without items, the case in which its combo
        // box and image stay disabled even with "selected" chosen.
        QDir().mkpath(program.folder.path(u"sound/1/end"));
        // What an earlier session left: lesson start file 3, break file "junk", end file 7 of none.
        program.setCell("set_2", 3, QStringLiteral("0"));
        // Stored indexes count from zero, so "2" is the third file, Урок.wav.
        program.setCell("set_2", 4, QStringLiteral("2"));
        program.setCell("set_2", 5, QStringLiteral("0"));
        program.setCell("set_2", 6, QStringLiteral("второй"));
        program.setCell("set_2", 7, QStringLiteral("0"));
        program.setCell("set_2", 8, QStringLiteral("7"));
        program.setCell("set_2", 1, QStringLiteral("45"));
        program.setCell("set_2", 2, QStringLiteral("20"));
        program.writeList({QStringLiteral("Первая")});
        // The line has six fields per weekday, 8, 30, 9, 15, 45 and a blank, and repeating it
        // seven times gives the 42 fields of a scheme line.
        program.folder.write(QStringLiteral("local/Первая.ini"),
                             schemeFile({sameEveryDay(QStringLiteral("8:30:9:15:45: :"))}));
        // Start-up reads the cells and folders prepared above, so anything the start-up slots
        // expect has to be written before this.
        program.start();
        settingsWindow()->openAs(0); // clicked where the user sees them
    }

    // Thumbs.db appears because the list is not filtered by file type. It also shifts the audio
    // files: Тишина.mp3 is item 1, not 0.
    void listsHoldEveryFileOfTheFolderTree()
    {
        QCOMPARE(comboItems(settingsWindow()->startFileCombo),
                 QStringList({QStringLiteral("Внимание.mp3"), QStringLiteral("Звонок.ogg"),
                              QStringLiteral("Урок.wav")}));
        // A folder's files come at the folder's place; the combo box shows the bare names.
        QCOMPARE(comboItems(settingsWindow()->breakFileCombo),
                 QStringList({QStringLiteral("Thumbs.db"), QStringLiteral("Тишина.mp3"),
                              QStringLiteral("Перемена.mp3")}));
        // The engine's list keeps the full path at the same index at which the combo box has the
        // bare name.
        QCOMPARE(bellEngine->options().voiceFiles[1].at(1), program.folder.path(u"sound/1/peremena/Отдых/Тишина.mp3"));
        QCOMPARE(settingsWindow()->endFileCombo->count(), 0);
    }

    // Row 3 holds "0", which means "selected", so the combo box and the image are usable. The last
    // check shows that restoring the choice did not alter the stored index.
    void startUpRestoresTheStoredChoice()
    {
        QVERIFY(settingsWindow()->startSelectedButton->isChecked());
        QCOMPARE(settingsWindow()->startFileCombo->currentIndex(), 2);
        QVERIFY(settingsWindow()->startFileCombo->isEnabled());
        QVERIFY(settingsWindow()->startPreview->isEnabled());
        QCOMPARE(cell(4), QStringLiteral("2"));
    }

    void storedIndexThatIsNoItemSelectsNothingAndStopsNothing()
    {
        // "второй" is no number and 7 names no item: the first items stay selected, nothing is stored.
        QVERIFY(settingsWindow()->breakSelectedButton->isChecked());
        QCOMPARE(settingsWindow()->breakFileCombo->currentIndex(), 0);
        QVERIFY(settingsWindow()->breakFileCombo->isEnabled());
        QCOMPARE(cell(6), QStringLiteral("второй"));
        QVERIFY(settingsWindow()->endSelectedButton->isChecked());
        // The mode is "selected" here as well; it is the empty list that keeps these two disabled.
        QVERIFY(!settingsWindow()->endFileCombo->isEnabled());
        QVERIFY(!settingsWindow()->endPreview->isEnabled());
        QCOMPARE(cell(8), QStringLiteral("7"));
        // The steps after the sound groups ran.
        QCOMPARE(statusStrip->height(), 40);
        QVERIFY(QDir(program.folder.path(u"music")).exists());
    }

    void startUpVolumes()
    {
        QCOMPARE(settingsWindow()->announcementVolumeSlider->value(), 45);
        QCOMPARE(settingsWindow()->announcementVolumeLabel->text(), QStringLiteral("Оповещение - 45"));
        QCOMPARE(settingsWindow()->musicVolumeLabel->text(), QStringLiteral("Музыка - 20"));
        // The slider's 20 of 100 becomes 0.2 for the player. Reading it through onBellThread waits
        // until the bells have handled what was asked of them earlier, so the value is not read
        // too soon or from the wrong thread.
        QCOMPARE(onBellThread([] { return bellEngine->musicPlayer->volume(); }), 0.2);
    }

    void announcementSwitch()
    {
        settingsWindow()->announcementsBox->setChecked(false);
        // isHidden() tells whether the area itself was hidden, whatever the state of the windows
        // around it. The slot ends with the box checked, so later slots find both areas shown.
        QVERIFY(settingsWindow()->voiceOrBellArea->isHidden());
        QVERIFY(settingsWindow()->soundArea->isHidden());
        QCOMPARE(program.cell("set_1", 5), QStringLiteral("0"));
        settingsWindow()->announcementsBox->setChecked(true);
        QVERIFY(!settingsWindow()->voiceOrBellArea->isHidden());
        QVERIFY(!settingsWindow()->soundArea->isHidden());
        QCOMPARE(program.cell("set_1", 5), QStringLiteral("1"));
    }

    // Row 6 of set_1 holds "0" for bells and "1" for voices. Voices are left chosen at the end.
    void voiceOrBell()
    {
        QTest::mouseClick(settingsWindow()->bellButton, Qt::LeftButton);
        QVERIFY(settingsWindow()->bellButton->isChecked());
        QCOMPARE(program.cell("set_1", 6), QStringLiteral("0"));
        QTest::mouseClick(settingsWindow()->voiceButton, Qt::LeftButton);
        QCOMPARE(program.cell("set_1", 6), QStringLiteral("1"));
    }

    void volumes()
    {
        settingsWindow()->announcementVolumeSlider->setValue(37);
        QCOMPARE(settingsWindow()->announcementVolumeLabel->text(), QStringLiteral("Оповещение - 37"));
        QCOMPARE(cell(1), QStringLiteral("37"));
        settingsWindow()->musicVolumeSlider->setValue(100);
        QCOMPARE(settingsWindow()->musicVolumeLabel->text(), QStringLiteral("Музыка - 100"));
        QCOMPARE(cell(2), QStringLiteral("100"));
        // The top of the slider is full volume: 100 becomes 1.0.
        QCOMPARE(onBellThread([] { return bellEngine->musicPlayer->volume(); }), 1.0);
    }

    void randomButtonDisablesTheChoice_data()
    {
        QTest::addColumn<int>("group");
        QTest::addRow("lesson start") << 0;
        QTest::addRow("break") << 1;
        QTest::addRow("end of lessons") << 2;
    }
    // Row by row this leaves all three groups on "random", with "1" in rows 3, 5 and 7.
    void randomButtonDisablesTheChoice()
    {
        const Group g = group(FETCH(int, group));
        QTest::mouseClick(g.random, Qt::LeftButton);
        QVERIFY(g.random->isChecked());
        QVERIFY(!g.combo->isEnabled());
        QVERIFY(!g.image->isEnabled());
        QCOMPARE(cell(g.randomId), QStringLiteral("1"));
    }

    // `before` is the item selected ahead of the click, `storedIndex` the text in the settings,
    // `selection` the item expected afterwards. The two unusable values start from items 1 and 2,
    // not 0, so that keeping the selection can be told from falling back to the first item. "3" is
    // the first index past the break group's three files.
    void selectedButtonRestoresTheStoredFile_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("storedIndex");
        QTest::addColumn<int>("selection");
        QTest::addColumn<bool>("enabled");
        QTest::addRow("lesson start, file 2") << 0 << 0 << "1" << 1 << true;
        QTest::addRow("break, file 3") << 1 << 0 << "2" << 2 << true;
        QTest::addRow("break, junk keeps the selection") << 1 << 1 << "x" << 1 << true;
        QTest::addRow("break, beyond the list") << 1 << 2 << "3" << 2 << true;
        QTest::addRow("end of lessons, empty folder") << 2 << -1 << "0" << -1 << false;
    }
    void selectedButtonRestoresTheStoredFile()
    {
        const Group g = group(FETCH(int, group));
        // Going to "random" first makes the later click on "selected" a real change of mode,
        // whatever the previous row left.
        QTest::mouseClick(g.random, Qt::LeftButton);
        // With the flag at 0 a change of the combo box is not stored, so `before` can be set up
        // without touching the settings. It must return to 1, or later selections would not be
        // stored either.
        settingsWindow()->userChangesBoxes = 0;
        g.combo->setCurrentIndex(FETCH(int, before));
        settingsWindow()->userChangesBoxes = 1;
        // Written straight to the settings, so the combo box learns of it only through the click
        // that follows.
        programSettings().set(SettingCell{"set_2", g.randomId + 1}, FETCH(QString, storedIndex));
        QTest::mouseClick(g.selected, Qt::LeftButton);
        QVERIFY(g.selected->isChecked());
        QCOMPARE(g.combo->currentIndex(), FETCH(int, selection));
        QCOMPARE(g.combo->isEnabled(), FETCH(bool, enabled));
        QCOMPARE(g.image->isEnabled(), FETCH(bool, enabled));
        QCOMPARE(cell(g.randomId), QStringLiteral("0"));
    }

    // Each step picks an index other than the current one, because a combo box signals nothing
    // when its index stays the same. Item 2, chosen with the flag at 0, leaves "0" in the cell;
    // item 1, chosen with the flag back at 1, replaces it with "1".
    void comboSelectionIsStoredOnlyWhenTheUserMakesIt()
    {
        QTest::mouseClick(settingsWindow()->startSelectedButton, Qt::LeftButton);
        settingsWindow()->startFileCombo->setCurrentIndex(0);
        QCOMPARE(cell(4), QStringLiteral("0"));
        settingsWindow()->userChangesBoxes = 0;
        settingsWindow()->startFileCombo->setCurrentIndex(2);
        settingsWindow()->userChangesBoxes = 1;
        QCOMPARE(cell(4), QStringLiteral("0"));
        settingsWindow()->startFileCombo->setCurrentIndex(1);
        QCOMPARE(cell(4), QStringLiteral("1"));
    }

    void previewPlaysTheSelectedVoiceFile_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("selection");
        QTest::addColumn<QString>("played");
        QTest::addRow("lesson start") << 0 << 1 << QStringLiteral("sound/1/begin/Звонок.ogg");
        QTest::addRow("break, a file of a subfolder")
            << 1 << 1 << QStringLiteral("sound/1/peremena/Тишина.mp3");
    }
    void previewPlaysTheSelectedVoiceFile()
    {
        const Group g = group(FETCH(int, group));
        QTest::mouseClick(g.selected, Qt::LeftButton);
        g.combo->setCurrentIndex(FETCH(int, selection));
        // 70 on the announcement slider is expected as 0.7 at the player.
        settingsWindow()->announcementVolumeSlider->setValue(70);
        QTest::mouseClick(settingsWindow()->bellButton,
                          Qt::LeftButton); // the preview plays voices even with bells chosen
        QTest::mouseClick(g.image, Qt::LeftButton);
        QCOMPARE(preview()->file(), program.folder.path(FETCH(QString, played)));
        QVERIFY(preview()->isPlaying());
        QCOMPARE(preview()->volume(), 0.7);
        // Voices are chosen again for the slots that follow.
        QTest::mouseClick(settingsWindow()->voiceButton, Qt::LeftButton);
    }

    void previewOfAnEmptyGroupPlaysNothing()
    {
        QTest::mouseClick(settingsWindow()->endSelectedButton, Qt::LeftButton);
        // A file that is already playing lets the two cases be told apart: the ignored click
        // leaves it as it was, while the direct call stops it and clears the path.
        preview()->setFile(QStringLiteral("/elsewhere/old.mp3"));
        preview()->play();
        QTest::mouseClick(settingsWindow()->endPreview, Qt::LeftButton); // disabled: the click goes nowhere
        QCOMPARE(preview()->file(), QStringLiteral("/elsewhere/old.mp3"));
        // Calling the method directly gets past the disabled image. The fake's setFile() stops the
        // old sound, and its play() returns at once on an empty path.
        settingsWindow()->playPreview(settingsWindow()->endPreview);
        QVERIFY(!preview()->isPlaying());
        QCOMPARE(preview()->file(), QString());
    }

    void previewImagesSitBesideTheComboBoxes()
    {
        for (int i = 0; i < 3; ++i) {
            const Group g = group(i);
            // Positions are relative to the parent, so the comparisons below mean something only
            // when both widgets share one.
            QCOMPARE(g.image->parentWidget(), g.combo->parentWidget());
            // Right of its list, on the list's line.
            QVERIFY(g.image->x() > g.combo->geometry().right());
            // One pixel of difference is allowed, since centres are whole numbers and heights may
            // be odd or even.
            QVERIFY(qAbs(g.image->geometry().center().y() - g.combo->geometry().center().y()) <= 1);
            QVERIFY(!g.image->pixmap().isNull());
        }
        QCOMPARE(settingsWindow()->breakPreview->objectName(), QStringLiteral("breakPreview"));
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because a Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestSoundOptions)
#include "test_sound_options.moc"
