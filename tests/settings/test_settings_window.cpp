/*
 * Drives one running program through its settings window and checks what reaches the settings
 * file, the bell engine, the server link and the status strip. The program and its clock are
 * members, set up once in initTestCase and shared by the slots. QTest runs the slots in the order
 * they are declared, so a value left by one is seen by the next, and several end by putting things
 * back. Changes go in through the window's controls, or through setCell followed by load, which
 * reads the settings again without a restart.
 */
#include "server/server_link.h"
#include "bells/bell_engine.h"
#include "app/settings_wiring.h"
#include "app/window_wiring.h"
#include "settings/program_settings.h"
#include "messages/message_window.h"
#include "status_strip/status_strip.h"
#include "settings/settings_window.h"
#include "timetable/timetable_window.h"
#include "ui/second_timer.h"
#include "ui/clickable_image.h"
#include "ui/toggle_switch.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTabWidget>
#include <QToolTip>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include "support/messages.h"
#include "support/bell_thread.h"
#include "support/fake_clock.h"
#include "support/fetch.h"
#include "support/program_folder.h"
#include "support/running_program.h"

class TestSettingsWindow : public QObject {
    Q_OBJECT
    RunningProgram program;
    RunningClock clock;

    // Moves the source switch to local by a release at its right edge, the last pixel being width
    // - 1. A release acts even when the switch is already there, so tests call this both to set up
    // and to clean up, without asking for the present state. A failed check here ends just this
    // helper, not the test that called it.
    void useLocalSchemes()
    {
        settingsWindow()->sourceSwitchReleased(settingsWindow()->sourceSwitch->width() - 1);
        QVERIFY(bellEngine->localSource());
    }

private slots:
    // Runs once before the other slots. The list and both scheme files have to be in the folder
    // before start, so that the program finds them.
    void initTestCase()
    {
        // Before the first lesson, so that the scheme in turn is the first whenever the tests run.
        clock.set(QDateTime(QDate(2026, 12, 14), QTime(7, 0)));
        program.writeList({QStringLiteral("Первая"), QStringLiteral("Вторая")});
        // The first scheme runs from 8:30 to 9:15, 45 minutes, and the second from 9:00 to 9:40,
        // 40 minutes. Later tests tell them apart by the start: 9:00 means the second scheme is
        // running.
        program.folder.write(QStringLiteral("local/Первая.ini"), schemeFile({sameEveryDay(QStringLiteral("8:30:9:15:45: :"))}));
        program.folder.write(QStringLiteral("local/Вторая.ini"), schemeFile({sameEveryDay(QStringLiteral("9:00:9:40:40: :"))}));
        program.start();
    }

    // Has to stay ahead of the other tests, as those change cells whose template values are
    // checked here.
    void firstStartShowsTheTemplate()
    {
        QVERIFY(QFile::exists(program.folder.path(u"data.bcs")));
        QCOMPARE(settingsWindow()->announcementVolumeSlider->value(), 80);
        QCOMPARE(settingsWindow()->musicVolumeSlider->value(), 50);
        QCOMPARE(settingsWindow()->columnWidthSlider->value(), 75);
        QVERIFY(settingsWindow()->announcementsBox->isChecked());
        QVERIFY(settingsWindow()->statusWindowBox->isChecked());
        QVERIFY(settingsWindow()->sidePanelBox->isChecked());
        QVERIFY(bellEngine->localSource());
        QCOMPARE(settingsWindow()->sourceSwitch->knobX(), 36);
        QCOMPARE(programSettings().number(Cells::classCapacity), 17);
        QCOMPARE(programSettings().number(Cells::lessonCapacity), 6);
        QCOMPARE(statusStrip->height(), 40);
        for (const char* folder : {"local", "music", "server"})
            QVERIFY(QDir(program.folder.path(QString::fromLatin1(folder))).exists());
        QVERIFY(!program.cell("set_3", 9).isEmpty()); // the capacity period starts today
    }

    void storedAddressAndPort_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("shownAddress");
        QTest::addColumn<QString>("shownPort");
        QTest::addRow("valid") << "192.168.0.7" << "8080" << "192.168.0.7" << "8080";
        // Address and port are judged apart: here 256 empties the address while 8080 stays, and in
        // the last row 80a empties the port while the address stays.
        QTest::addRow("octet above 255") << "192.168.0.256" << "8080" << "" << "8080";
        QTest::addRow("three octets") << "192.168.0" << "-1" << "" << "";
        QTest::addRow("port not a number") << "10.0.0.1" << "80a" << "10.0.0.1" << "";
    }
    void storedAddressAndPort()
    {
        // The cells are changed behind the program's back, so nothing shows until load reads them;
        // the window and the server link then have to agree.
        program.setCell("set_1", 3, FETCH(QString, address));
        program.setCell("set_1", 4, FETCH(QString, port));
        programSettings().load();
        QCOMPARE(settingsWindow()->serverAddressEdit->text(), FETCH(QString, shownAddress));
        QCOMPARE(serverLink->serverAddress(), FETCH(QString, shownAddress));
        QCOMPARE(settingsWindow()->serverPortEdit->text(), FETCH(QString, shownPort));
        QCOMPARE(serverLink->serverPort(), FETCH(QString, shownPort));
    }

    void junkNumberCellsNoLongerStopTheLoad()
    {
        program.setCell("set_2", 1, QStringLiteral("громко"));
        program.setCell("set_3", 8, QStringLiteral("шесть"));
        program.setCell("set_3", 9, QStringLiteral("когда-то"));
        // A wrong height is set first, so that finding 40 afterwards proves that this load set it.
        statusStrip->setFixedHeight(10);
        programSettings().load();
        QCOMPARE(settingsWindow()->announcementVolumeSlider->value(), 80);
        QCOMPARE(programSettings().number(Cells::lessonCapacity), 6);
        QCOMPARE(statusStrip->height(), 40); // the last step ran
        QCOMPARE(settingsWindow()->schemeList->count(), 2);
        program.setCell("set_2", 1, QStringLiteral("80"));
    }

    void emptyCapacityCellsAreFilled()
    {
        // Here load does more than fall back in memory: the 17 is written into the empty cell,
        // which is why the file is checked as well.
        program.setCell("set_3", 7, QString());
        programSettings().load();
        QCOMPARE(program.cell("set_3", 7), QStringLiteral("17"));
        QCOMPARE(programSettings().number(Cells::classCapacity), 17);
    }

    void optionsAreStoredAtOnce()
    {
        // Setting a box to the state it already has sends no signal, so the test flips it from
        // whatever it is.
        settingsWindow()->breakMusicBox->setChecked(!settingsWindow()->breakMusicBox->isChecked());
        QCOMPARE(program.cell("set_3", 1), onOff(settingsWindow()->breakMusicBox->isChecked()));
        settingsWindow()->columnWidthSlider->setValue(90);
        QCOMPARE(program.cell("set_3", 6), QStringLiteral("90"));
        settingsWindow()->zeroLessonBox->setChecked(true);
        QCOMPARE(int(bellEngine->options().firstLessonIsZero), 1);
        QCOMPARE(program.cell("set_3", 2), QStringLiteral("1"));
        settingsWindow()->zeroLessonBox->setChecked(false);
        settingsWindow()->blackTextButton->click();
        QCOMPARE(program.cell("set_1", 8), QStringLiteral("0"));
        // isVisibleTo answers for the arrow within the strip, even if the strip itself is hidden.
        // Black text goes with the black arrow, so a change of color has to switch both.
        QVERIFY(!statusStrip->whiteLeftArrow->isVisibleTo(statusStrip) && statusStrip->blackLeftArrow->isVisibleTo(statusStrip));
        QCOMPARE(statusStrip->statusText->palette().color(QPalette::WindowText), QColor(0xFF020202));
        settingsWindow()->whiteTextButton->click();
        QCOMPARE(statusStrip->statusText->palette().color(QPalette::WindowText), QColor(Qt::white));
    }

    void aFailedStoreIsReportedAndKeepsTheOldValue()
    {
        const QString before = program.cell("set_3", 5);
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        other.setDatabaseName(program.folder.path(u"data.bcs"));
        QVERIFY(other.open());
        QSqlQuery lock(other);
        QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        // Older messages are cleared, so the one visible below comes from the write that fails on
        // the lock.
        dismissMessages();
        settingsWindow()->schemesInTurnBox->setChecked(!settingsWindow()->schemesInTurnBox->isChecked());
        QVERIFY(messageWindow->isVisible());
        QVERIFY(messageWindow->messageText->text().startsWith(u"Не удалось сохранить настройку"));
        QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
        other.close();
        // The variable still refers to the connection, so an empty one is assigned to let go of it
        // before the connection is removed by name.
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("locker"));
        QCOMPARE(program.cell("set_3", 5), before);
        messageWindow->hide();
    }

    void toggleReleases()
    {
        // 10 lies on the switch's left side and 40 on its right; the side of the release decides,
        // not the previous state.
        settingsWindow()->sourceSwitchReleased(10);
        QCOMPARE(settingsWindow()->sourceSwitch->knobX(), 2);
        QCOMPARE(program.cell("set_1", 7), QStringLiteral("0"));
        QVERIFY(!bellEngine->localSource());
        QCOMPARE(settingsWindow()->schemeList->count(), 0);
        settingsWindow()->sourceSwitchReleased(40);
        QCOMPARE(settingsWindow()->sourceSwitch->knobX(), 36);
        QCOMPARE(program.cell("set_1", 7), QStringLiteral("1"));
        QCOMPARE(settingsWindow()->schemeList->count(), 2);
        settingsWindow()->sourceSwitchReleased(40); // acts again on every release
        QCOMPARE(program.cell("set_1", 7), QStringLiteral("1"));
    }

    // Space on the focused switch flips the source, as a release on its other side does.
    void spaceTogglesTheSource()
    {
        // Starts from a known side, so that the first Space has to give the server and the second
        // the local schemes.
        useLocalSchemes();
        QTest::keyClick(settingsWindow()->sourceSwitch, Qt::Key_Space);
        QCOMPARE(settingsWindow()->sourceSwitch->knobX(), 2);
        QCOMPARE(program.cell("set_1", 7), QStringLiteral("0"));
        QVERIFY(!bellEngine->localSource());
        QTest::keyClick(settingsWindow()->sourceSwitch, Qt::Key_Space);
        QCOMPARE(settingsWindow()->sourceSwitch->knobX(), 36);
        QVERIFY(bellEngine->localSource());
    }

    // The drawn controls are on the Tab walk; each sound's preview comes right after its list.
    void tabReachesTheDrawnControls()
    {
        SettingsWindow* f = settingsWindow();
        QList<QWidget*> chain;
        // The focus chain is a ring, so the walk ends when it comes to a widget it already has.
        for (QWidget* w = f->sourceSwitch; !chain.contains(w); w = w->nextInFocusChain())
            chain << w;
        for (QWidget* control : {static_cast<QWidget*>(f->sourceSwitch), static_cast<QWidget*>(f->addButton),
                                 static_cast<QWidget*>(f->copyDayButton), static_cast<QWidget*>(f->clipboardButton)})
            QVERIFY2(control->focusPolicy() & Qt::TabFocus, qPrintable(control->toolTip()));
        // Gives the next widget that Tab would stop at, passing over those without tab focus. The
        // search does not wrap round, so it gives null past the end of the collected chain.
        const auto nextStop = [&chain](QWidget* from) {
            for (qsizetype k = chain.indexOf(from) + 1; k < chain.size(); ++k)
                if (chain[k]->focusPolicy() & Qt::TabFocus)
                    return chain[k];
            return static_cast<QWidget*>(nullptr);
        };
        QCOMPARE(nextStop(f->newSchemeEdit), f->addButton);
        QCOMPARE(nextStop(f->startFileCombo), f->startPreview);
        QCOMPARE(nextStop(f->breakFileCombo), f->breakPreview);
        QCOMPARE(nextStop(f->endFileCombo), f->endPreview);
    }

    void closingStoresAddressAndPortOnlyWhenChanged()
    {
        settingsWindow()->show();
        // The marker differs from the address in use, so a write of the address on closing would
        // replace it.
        program.setCell("set_1", 3, QStringLiteral("untouched"));
        // The fields are given what the link already has, so closing finds no change and leaves
        // the cells alone.
        settingsWindow()->serverAddressEdit->setText(serverLink->serverAddress());
        settingsWindow()->serverPortEdit->setText(serverLink->serverPort());
        settingsWindow()->close();
        QCOMPARE(program.cell("set_1", 3), QStringLiteral("untouched"));

        settingsWindow()->show();
        // Just the port differs now, yet both cells are written: the marker gives way to the
        // link's address.
        settingsWindow()->serverPortEdit->setText(QStringLiteral("9000"));
        settingsWindow()->close();
        QCOMPARE(program.cell("set_1", 3), serverLink->serverAddress());
        QCOMPARE(program.cell("set_1", 4), QStringLiteral("9000"));
        QCOMPARE(serverLink->serverPort(), QStringLiteral("9000"));
    }

    void closingPutsTheSelectedSchemeInForce()
    {
        useLocalSchemes();
        const bool inTurn = settingsWindow()->schemesInTurnBox->isChecked();
        settingsWindow()->schemesInTurnBox->setChecked(false); // with schemes in turn the turn decides
        settingsWindow()->show();
        // Rows count from 0 and scheme numbers from 1, so row 1 is scheme 2, the one starting at
        // 9:00.
        settingsWindow()->schemeList->setCurrentRow(1);
        settingsWindow()->close();
        // The box is put back before the checks, because a failed check leaves the function at
        // once and would skip it.
        settingsWindow()->schemesInTurnBox->setChecked(inTurn);
        QCOMPARE(bellEngine->schemeInForceNumber(), 2);
        QCOMPARE(bellEngine->runningScheme()[0][0], QStringLiteral("9:00"));
        // The strip shows the scheme at once, and the bells tick by it.
        QCOMPARE(statusStrip->statusText->text().section(QStringLiteral("\r\n"), 0, 0), settingsWindow()->schemeList->item(1)->text());
        QVERIFY(bellsTick());
    }

    void closingWithoutASelectionKeepsTheRunningScheme()
    {
        useLocalSchemes();
        statusStrip->showNextScheme(); // the second scheme runs
        QCOMPARE(bellEngine->schemeInForceNumber(), 2);
        settingsWindow()->show();
        settingsWindow()->schemeList->setCurrentRow(-1);
        settingsWindow()->close();
        QCOMPARE(bellEngine->schemeInForceNumber(), 2);
        QCOMPARE(bellEngine->runningScheme()[0][0], QStringLiteral("9:00"));
    }

    void closingTheBellsOnlyFormChangesNothing()
    {
        // With the general part hidden, closing must neither store the typed port nor put the
        // newly selected scheme in force. In a full run the test before leaves scheme 2 running,
        // so taking over row 0 would show as a change to 1.
        settingsWindow()->generalArea->hide();
        settingsWindow()->show();
        program.setCell("set_1", 4, QStringLiteral("untouched"));
        settingsWindow()->serverPortEdit->setText(QStringLiteral("1234"));
        const int running = bellEngine->schemeInForceNumber();
        settingsWindow()->schemeList->setCurrentRow(0);
        settingsWindow()->close();
        QCOMPARE(program.cell("set_1", 4), QStringLiteral("untouched"));
        QCOMPARE(bellEngine->schemeInForceNumber(), running);
        settingsWindow()->generalArea->show();
    }

    void closingWithAnEmptyServerListShowsWhyItIsEmpty()
    {
        settingsWindow()->serverAddressEdit->setText(QString());
        settingsWindow()->sourceSwitchReleased(0); // server without an address: the list stays empty
        QCOMPARE(settingsWindow()->schemeList->count(), 0);
        // Planted so that the message checked below has to come from showing and closing the
        // window.
        statusStrip->statusText->setText(QStringLiteral("Ожидание подключения ..."));
        settingsWindow()->show();
        settingsWindow()->close();
        // The strip parts its lines with a carriage return and line feed, so cutting at the first
        // return gives the top line.
        QCOMPARE(statusStrip->statusText->text().section(u'\r', 0, 0), QStringLiteral("Не указаны данные сервера"));
        useLocalSchemes();
    }

    // The school's server typed in and the switch moved: the program connects at once, to that server.
    void switchingToTheServerConnectsToTheTypedOne()
    {
        QTcpServer school;
        // listen without a port lets the system pick a free one, which the test then types into
        // the window.
        QVERIFY(school.listen(QHostAddress::LocalHost));
        settingsWindow()->show();
        settingsWindow()->serverAddressEdit->setText(QStringLiteral("127.0.0.1"));
        settingsWindow()->serverPortEdit->setText(QString::number(school.serverPort()));
        settingsWindow()->sourceSwitchReleased(0);
        // The typed values are taken over by the switch itself, with the window still open.
        QCOMPARE(serverLink->serverAddress(), QStringLiteral("127.0.0.1"));
        QCOMPARE(program.cell("set_1", 3), QStringLiteral("127.0.0.1"));
        QVERIFY(school.waitForNewConnection(2000));
        settingsWindow()->hide();
        useLocalSchemes();
    }

    void enterAnswersWithTheFocusedButton_data()
    {
        QTest::addColumn<bool>("onNo");
        QTest::addColumn<QString>("answer");
        QTest::addRow("as asked") << false << QStringLiteral("Да");
        QTest::addRow("after moving to no") << true << QStringLiteral("Нет");
    }
    void enterAnswersWithTheFocusedButton()
    {
        QFETCH(bool, onNo);
        settingsWindow()->show();
        // ask does not return until it is answered, so the key press is queued beforehand and runs
        // while the question waits.
        QTimer::singleShot(0, settingsWindow(), [onNo] {
            QTest::keyClick(onNo ? settingsWindow()->noButton : settingsWindow()->yesButton, Qt::Key_Return);
        });
        QCOMPARE(settingsWindow()->ask(QStringLiteral("Удалить?")), FETCH(QString, answer));
        settingsWindow()->hide();
    }

    void columnWidthKeepsToItsSteps()
    {
        settingsWindow()->columnWidthSlider->setValue(63); // a drag passes every value
        // 63 settles on 65, the nearest multiple of five, and the settled value is what the file
        // gets.
        QCOMPARE(settingsWindow()->columnWidthSlider->value(), 65);
        QCOMPARE(program.cell("set_3", 6), QStringLiteral("65"));
        settingsWindow()->columnWidthSlider->setValue(75);
    }

    void escapeClosesTheWindowLikeItsButton()
    {
        settingsWindow()->show();
        settingsWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(settingsWindow()));
        settingsWindow()->serverPortEdit->setText(QStringLiteral("9100"));
        QTest::keyClick(settingsWindow(), Qt::Key_Escape);
        QVERIFY(settingsWindow()->isHidden());
        QCOMPARE(serverLink->serverPort(), QStringLiteral("9100")); // stored as closing does
    }

    // The times the program works out, and every time of the server's schemes, read as text where
    // their boxes would stand; the times the user chooses are boxes.
    void workedOutTimesAreText_data()
    {
        QTest::addColumn<bool>("local");
        QTest::addRow("local schemes") << true;
        QTest::addRow("server's schemes") << false;
    }
    void workedOutTimesAreText()
    {
        QFETCH(bool, local);
        SettingsWindow* f = settingsWindow();
        f->sourceSwitchReleased(local ? f->sourceSwitch->width() - 1 : 0);
        f->openAs(0);
        for (int i = 0; i < kGridRows; ++i)
            for (int k = 0; k < kGridColumns; ++k) {
                // Local schemes have boxes from the fifth column on and in the first two columns
                // of the first row. So row 1, column 2 is a box, while row 1, column 3 and row 2,
                // column 1 are text; for the server's schemes every cell is text.
                const bool chosen = local && (k >= 4 || (i == 0 && k < 2));
                const QString cell = QStringLiteral("row %1, column %2").arg(i + 1).arg(k + 1);
                QVERIFY2(f->timeBoxes[i][k]->isVisibleTo(f->editorArea) == chosen, qPrintable(cell));
                QVERIFY2(f->timeTexts[i][k]->isVisibleTo(f->editorArea) == !chosen, qPrintable(cell));
                QVERIFY2(f->timeTexts[i][k]->isEnabledTo(f->editorArea), qPrintable(cell)); // plain, not greyed
                // The hidden one of the pair is kept up to date too, so both have to read the
                // same.
                QCOMPARE(f->timeTexts[i][k]->text(), f->timeBoxes[i][k]->currentText());
            }
        if (local) // both schemes end their first lesson at 9
            QCOMPARE(f->timeTexts[0][2]->text(), QStringLiteral("9"));
        f->hide();
        useLocalSchemes();
    }

    // A changed scheme is not left without a question: the three answers, on selecting another
    // scheme by key or by click, and on closing the window.
    void changesAreAskedAboutBeforeTheySeemLost_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<bool>("saved");
        // Three ways of leaving times three answers make nine rows. Cancel stops the leaving, and
        // saving is the one answer that changes the file.
        for (const char* how : {"arrow", "click", "close"}) {
            QTest::addRow("%s, save", how) << how << "Сохранить" << true << true;
            QTest::addRow("%s, do not save", how) << how << "Не сохранять" << true << false;
            QTest::addRow("%s, cancel", how) << how << "Отмена" << false << false;
        }
    }
    void changesAreAskedAboutBeforeTheySeemLost()
    {
        QFETCH(QString, how);
        QFETCH(QString, answer);
        QFETCH(bool, goesOn);
        useLocalSchemes();
        SettingsWindow* f = settingsWindow();
        const QString file = QStringLiteral("local/Первая.ini");
        const QByteArray before = program.folder.read(file);
        f->openAs(0);
        // The page with the scheme list has to be in front for the click on the list to land on
        // it.
        f->pages->setCurrentWidget(f->schemeArea->parentWidget());
        f->schemeList->setCurrentRow(0);
        // This box holds the first lesson's duration. The scheme has 45 there, so choosing 30
        // makes an unsaved change.
        QComboBox* duration = f->timeBoxes[0][4];
        duration->setCurrentIndex(duration->findText(QStringLiteral("30"))); // as the user chooses it
        QString asked;
        // The question blocks whatever brought it up, so the answer is queued before the key,
        // click or close. Capturing by reference works because the locals outlive that wait.
        QTimer::singleShot(0, f, [&] {
            asked = f->questionText->text();
            for (QPushButton* button : {f->yesButton, f->noButton, f->cancelButton})
                if (button->isVisible() && button->text() == answer)
                    button->click();
        });
        if (how == u"arrow")
            QTest::keyClick(f->schemeList, Qt::Key_Down);
        else if (how == u"click")
            QTest::mouseClick(f->schemeList->viewport(), Qt::LeftButton, {},
                              f->schemeList->visualItemRect(f->schemeList->item(1)).center());
        else
            f->close();
        QCOMPARE(asked, QStringLiteral("Сохранить изменения в расписании \"Первая\"?"));
        QVERIFY(f->questionFrame->isHidden());
        const bool closing = how == u"close";
        // The window goes away when a close is answered with save or do not save; a cancelled
        // close, a key and a click leave it open.
        QCOMPARE(f->isVisible(), !(closing && goesOn));
        // Row 1 is current if a key or click went through. A cancel has to leave the list at row
        // 0, and so does closing.
        QCOMPARE(f->schemeList->currentRow(), goesOn && !closing ? 1 : 0);
        QCOMPARE(program.folder.read(file) != before, FETCH(bool, saved));
        if (!goesOn) // the scheme stays in the editor with its change
            QCOMPARE(duration->currentText(), QStringLiteral("30"));
        messageWindow->hide();
        // The original bytes go back so that the next row starts from the unchanged scheme.
        // Selecting row 0 signals nothing if it is current already, so schemeSelected is called
        // directly as well.
        program.folder.write(file, before);
        f->schemeList->setCurrentRow(0);
        f->schemeSelected();
        f->hide();
    }

    // The copy to the clipboard changes nothing in view: a note at its image says it was made.
    void copyingTheDayTableSaysSo()
    {
        SettingsWindow* f = settingsWindow();
        f->openAs(0);
        f->pages->setCurrentWidget(f->schemeArea->parentWidget());
        // Emptied first, so the HTML found below comes from this copy.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(f->clipboardButton, Qt::Key_Space);
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasHtml());
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("Скопировано в буфер обмена"));
        f->hide();
    }
};

QTEST_MAIN(TestSettingsWindow)
#include "test_settings_window.moc"
