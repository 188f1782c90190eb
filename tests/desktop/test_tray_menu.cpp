/*
 * Checks the tray icon and its menu against one running program, on a platform without a tray: the
 * slots trigger the menu's actions and emit the icon's signals directly, then read the windows'
 * state. initTestCase writes the scheme files and starts the program, and Qt Test then runs the
 * slots in the order of their declaration. Open windows, the chosen scheme source and the files
 * published on the test server carry over from one slot to the next, so moving a slot can break
 * those after it. The slot that ends the event loop comes last.
 */
#include "messages/message_window.h"
#include "app/window_wiring.h"
#include "bells/bell_engine.h"
#include "calendar/calendar_window.h"
#include "desktop/desktop_pictures.h"
#include "side_panel/side_panel.h"
#include "app/tray_menu.h"
#include "server/server_urls.h"
#include "settings/settings_window.h"
#include "timetable/timetable_window.h"
#include "free_rooms/free_rooms_window.h"
#include "timetable/menu_view.h"
#include "ui/clickable_image.h"
#include "ui/toggle_switch.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include "support/tray.h"
#include "support/settings_fit.h"
#include "support/fake_clock.h"
#include "support/fetch.h"
#include "support/running_program.h"
#include "timetable/school_server_thread.h"

namespace {
// A Wednesday.
const QDate kToday(2025, 12, 17);
// timetableOfToday expects the T of this text at the end of the timetable window's title.
const QString kTimetable = QStringLiteral("rasp||T||2||2||A$B$||s11$r11$t11$s12$r12$t12$|s21$r21$t21$s22$r22$t22$|");
// The two day strings begin with different hours, 8 and 9, so the start hour shown in the editor
// tells which day is loaded.
const QString kMonday = QStringLiteral("8:30:9:15:45:10:");
const QString kWednesday = QStringLiteral("9:05:9:50:45:10:");

// Takes the getter as a member pointer, so that the same loop collects either the texts or the
// object names, in menu order.
QStringList texts(const QList<QAction*>& actions, QString (QAction::*what)() const)
{
    QStringList out;
    for (const QAction* a : actions)
        out << (a->*what)();
    return out;
}

// Looks the box up by its title among the top-level widgets. Hidden widgets are in that list too,
// so the caller still has to check that the box is visible. Null means that there is none.
QMessageBox* findAbout()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->windowTitle() == u"О программе")
            return box;
    return nullptr;
}

// findChild searches recursively, which is how entries of the bells submenu such as N5 are reached
// from the top menu. The name must exist: an unknown one gives null, and the callers use the
// result at once.
QAction* item(const char* name) { return tray()->menu()->findChild<QAction*>(QString::fromLatin1(name)); }

// QIcon has no comparison of its own, so icons are compared as pixels, both drawn at the same 32
// by 32 size.
QImage imageOf(const QIcon& icon) { return icon.pixmap(QSize(32, 32)).toImage(); }

// The picture of the given size among those of an icon file.
QImage icoFrame(const QString& path, int size)
{
    QImageReader reader(path);
    for (int i = 0; i < reader.imageCount(); ++i) {
        reader.jumpToImage(i);
        const QImage image = reader.read();
        // QImage's comparison takes the pixel format into account, so the frame is brought to the
        // same format that trayImage() converts the shown icon to.
        if (image.width() == size)
            return image.convertToFormat(QImage::Format_ARGB32);
    }
    // A null image when no frame has this width; it cannot equal the icon shown, so the comparison
    // fails.
    return {};
}
} // namespace

class TestTrayMenu : public QObject {
    Q_OBJECT
    FakeClock clock{QDateTime(kToday, QTime(10, 0))};
    // Members are built in this order and destroyed in reverse: the clock is set before the
    // program object exists, and the program object goes while the server and the clock are still
    // there.
    SchoolServerThread server;
    RunningProgram program;

    // The argument is where the switch is let go: 0, its left end, selects the server's schemes,
    // and width() - 1, its right end, the local ones.
    void useServerSchemes() { settingsWindow()->sourceSwitchReleased(0); }
    void useLocalSchemes() { settingsWindow()->sourceSwitchReleased(settingsWindow()->sourceSwitch->width() - 1); }
    QString shownStartHour() const { return settingsWindow()->timeBoxes[0][0]->currentText(); }
    // Shown in the window, on its page of the window when that page is offered.
    static bool shownIn(QWidget* w)
    {
        // Qt hides the pages of a tab widget that are not current, so isVisible() would be false
        // for everything on them. isVisibleTo(page) asks instead whether the widget would show
        // once its page does, and isTabVisible() whether the user can get to that page.
        const QTabWidget* pages = settingsWindow()->pages;
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(w))
                return pages->isTabVisible(i) && w->isVisibleTo(pages->widget(i));
        // Reached by widgets that lie on no page, such as those placed beside the tabs.
        return w->isVisibleTo(settingsWindow());
    }
    // A failed check returns from this helper, not from the slot that called it: the failure is
    // recorded and the slot goes on.
    void expectFullSettings() const
    {
        QVERIFY(settingsWindow()->isVisible());
        QCOMPARE(settingsWindow()->size(), settingsSizeOnScreen());
        for (QWidget* w : std::initializer_list<QWidget*>{settingsWindow()->generalArea, settingsWindow()->otherArea, settingsWindow()->saveButton,
                                                          settingsWindow()->schemesInTurnBox, settingsWindow()->newSchemeEdit, settingsWindow()->addButton})
            QVERIFY2(shownIn(w), w->metaObject()->className());
        // The button for copying a day belongs to the local source alone, so its visibility must
        // equal localSource() in either mode.
        QCOMPARE(shownIn(settingsWindow()->copyDayButton), bellEngine->localSource());
        QCOMPARE(settingsWindow()->pages->currentWidget(), settingsWindow()->generalArea->parentWidget()); // options first
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.started());
        program.writeList({QStringLiteral("Обычный")});
        // Seven day strings, Monday first. The third is the Wednesday one and the other six are
        // alike, so a start hour of 9 in the editor can come from day 3 alone.
        program.folder.write(QStringLiteral("local/Обычный.ini"),
                             schemeFile({kMonday + kMonday + kWednesday + kMonday.repeated(4)}));
        // Listing these lets timers run while the windows are still being made.
        for (const char* track : {"music/1.mp3", "music/2.mp3", "sound/1/begin/Урок.mp3"})
            program.folder.write(QString::fromUtf8(track), "ID3");
        program.start();
        server.useInProgram();
    }

    // Offscreen there is no tray: the message window says once how to reach the settings.
    void withoutATrayTheMessageWindowShowsTheWay()
    {
        QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
        // It comes after the start-up step, after whatever the start-up itself had to tell.
        QTRY_VERIFY2(messageWindow->messageText->text().contains(u"боковой панели"), qPrintable(messageWindow->messageText->text()));
        QVERIFY(messageWindow->isVisible());
        QCOMPARE(messageWindow->errorMark->text(), QStringLiteral("0"));
        messageWindow->close();
        // Messages are shown in turn, so another one waiting would open after the close. Still
        // being hidden after 50 ms shows that nothing followed.
        QTest::qWait(50);
        QVERIFY2(messageWindow->isHidden(), qPrintable(messageWindow->messageText->text()));
    }

    void iconAndHint()
    {
        QVERIFY(tray()->icon()->isVisible());
        QCOMPARE(tray()->icon()->toolTip(), QStringLiteral("Зорвик \"Ведалия\""));
        QCOMPARE(tray()->icon()->contextMenu(), tray()->menu());
        // The program folder holds no logo.ico: the built-in drawing stands in.
        QCOMPARE(imageOf(tray()->icon()->icon()), imageOf(builtInLogo()));
        // The windows wear the same picture and name the menu entry they belong to.
        QCOMPARE(imageOf(QApplication::windowIcon()), imageOf(builtInLogo()));
        QCOMPARE(imageOf(messageWindow->windowIcon()), imageOf(builtInLogo()));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.zorvik.zorvik"));
        QVERIFY(QFile::exists(QStringLiteral(ZORVIK_ASSETS "/../linux/") + QGuiApplication::desktopFileName() + u".desktop"));
    }

    void trayImage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("builtIn");
        QFile logo(QStringLiteral(ZORVIK_ASSETS "/logo.ico"));
        QVERIFY(logo.open(QIODevice::ReadOnly));
        const QByteArray real = logo.readAll();
        QTest::addRow("the program's icon file") << real << false;
        QTest::addRow("missing") << QByteArray() << true;
        // The name is 12 bytes in UTF-8, so this row writes 480 bytes of plain text under the
        // icon's file name.
        QTest::addRow("not an image") << QByteArray("Зорвик").repeated(40) << true;
        // 60 bytes hold the 6-byte ICO header and at most three 16-byte directory entries, so the
        // file begins like a real icon but breaks off early.
        QTest::addRow("cut short") << real.left(60) << true;
    }
    void trayImage()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("logo.ico"));
        const QByteArray bytes = FETCH(QByteArray, bytes);
        // The empty row writes no file at all, which makes it the case of a missing icon.
        if (!bytes.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        // The leading colons are needed: inside the class the plain name means this slot, not the
        // program's function.
        const QImage shown = imageOf(::trayImage(path));
        QVERIFY(!shown.isNull());
        if (FETCH(bool, builtIn))
            QCOMPARE(shown, imageOf(builtInLogo()));
        else
            QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32), icoFrame(path, 32));
    }

    void menuItemsByName()
    {
        const QList<QAction*> top = tray()->menu()->actions();
        QCOMPARE(texts(top, &QAction::text),
                 (QStringList{QStringLiteral("Звонки"), QStringLiteral("Расписание уроков"), QStringLiteral("Меню"),
                              QStringLiteral("О программе"), QStringLiteral("Выход")}));
        QCOMPARE(texts(top, &QAction::objectName),
                 (QStringList{QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3"), QStringLiteral("N7"),
                              QStringLiteral("N4")}));
        QVERIFY(top[0]->menu());
        const QList<QAction*> bells = top[0]->menu()->actions();
        QCOMPARE(texts(bells, &QAction::text),
                 (QStringList{QStringLiteral("Настройка"), QStringLiteral("Обновить"), QString(),
                              QStringLiteral("Календарь"), QStringLiteral("Звонок сейчас"),
                              QStringLiteral("Без звонков сегодня")}));
        QCOMPARE(texts(bells, &QAction::objectName).mid(0, 2), (QStringList{QStringLiteral("N5"), QStringLiteral("N6")}));
        // Index 4 counts the entry with the empty text, so it is "Звонок сейчас", the entry with a
        // submenu of its own.
        QCOMPARE(texts(bells[4]->menu()->actions(), &QAction::text),
                 (QStringList{QStringLiteral("Начало урока"), QStringLiteral("Перемена"),
                              QStringLiteral("Окончание уроков")}));
        QCOMPARE(tray()->timetableItem(), top[1]);
        QCOMPARE(tray()->menuItem(), top[2]);
        QCOMPARE(tray()->exitItem(), top[4]);
    }

    // "О программе" names the version and the program folder, and offers to open the folder.
    void aboutNamesTheProgramFolder()
    {
        // The box must open without blocking: trigger() has to return while it is shown, or the
        // checks below would not run until it was closed.
        item("N7")->trigger();
        QMessageBox* box = findAbout();
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QVERIFY(box->text().contains(u"Зорвик 1.0.6"));
        QVERIFY(box->text().contains(program.folder.path()));
        QStringList buttons;
        for (QAbstractButton* b : box->buttons())
            buttons.append(b->text());
        QVERIFY(buttons.contains(u"Открыть папку программы"));
        // Above the settings window, which stays on top itself.
        QVERIFY(box->windowFlags() & Qt::WindowStaysOnTopHint);
        box->close();
    }

    // Offscreen there is no tray: the full settings carry its "О программе" and "Выход".
    void withoutATrayTheSettingsOfferAboutAndExit()
    {
        item("N5")->trigger();
        QVERIFY(shownIn(settingsWindow()->aboutButton));
        QVERIFY(shownIn(settingsWindow()->exitButton));
        QCOMPARE(settingsWindow()->exitButton->text(), QStringLiteral("Выход"));
        settingsWindow()->hide();
    }

    // "Без звонков сегодня" holds until midnight; the menu shows it whenever it opens.
    void aDayWithoutBellsFromTheMenuEndsAtMidnight()
    {
        QMenu* bells = tray()->menu()->actions()[0]->menu();
        QAction* silent = item("noBellsToday");
        // The tick is brought up to date when the menu is about to show, so the signal is emitted
        // by hand before each look at it.
        emit bells->aboutToShow();
        QVERIFY(!silent->isChecked());
        silent->trigger();
        QVERIFY(bellEngine->noBellsToday());
        emit bells->aboutToShow();
        QVERIFY(silent->isChecked());
        silent->trigger(); // the same item undoes it
        QVERIFY(!bellEngine->noBellsToday());
        silent->trigger();
        // One second past midnight: the choice was made on the 17th and the clock now reads
        // 00:00:01 on the 18th.
        clock.set(QDateTime(kToday.addDays(1), QTime(0, 0, 1)));
        QVERIFY(!bellEngine->noBellsToday());
        emit bells->aboutToShow();
        QVERIFY(!silent->isChecked());
        // The clock goes back for the later slots. Since it is the 17th again, the choice made for
        // that day is also cleared explicitly.
        clock.set(QDateTime(kToday, QTime(10, 0)));
        bellEngine->setNoBellsToday(false);

        item("calendar")->trigger();
        QVERIFY(calendarWindowIfMade());
        QVERIFY(calendarWindowIfMade()->isVisible());
        calendarWindowIfMade()->close();
    }

    void timetableItemsFollowTheSchemeSource()
    {
        QVERIFY(bellEngine->localSource());
        QVERIFY(!item("N2")->isEnabled());
        QVERIFY(!item("N3")->isEnabled());
        QVERIFY(item("N4")->isEnabled());
        useServerSchemes();
        QVERIFY(item("N2")->isEnabled());
        QVERIFY(item("N3")->isEnabled());
        useLocalSchemes();
        QVERIFY(!item("N2")->isEnabled());
    }

    // The settings open in full with today's weekday in the editor, over the timetable window.
    void settingsOpenInFull_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addRow("Настройка") << "N5";
        QTest::addRow("double click on the icon") << "double click";
    }
    void settingsOpenInFull()
    {
        // Starts from the opposite state, the bells-only form with Monday in the editor, so that
        // the full form and Wednesday's hour 9 can come only from the way of opening under test.
        settingsWindow()->openAs(1);
        settingsWindow()->dayClicked(1);
        QCOMPARE(shownStartHour(), QStringLiteral("8"));
        timetableWindow()->show();
        if (FETCH(QString, way) == u"N5")
            item("N5")->trigger();
        else
            emit tray()->icon()->activated(QSystemTrayIcon::DoubleClick);
        expectFullSettings();
        QVERIFY(openTimetableWindow->isHidden());
        QCOMPARE(settingsWindow()->todayNumber->text(), QStringLiteral("3"));
        for (int d = 1; d <= 7; ++d)
            QCOMPARE(settingsWindow()->dayButtons[d - 1]->isChecked(), d == 3);
        QCOMPARE(shownStartHour(), QStringLiteral("9"));
        // aSingleClickOpensNothing, which comes next, needs the settings window hidden at its
        // start.
        settingsWindow()->hide();
    }

    void aSingleClickOpensNothing()
    {
        emit tray()->icon()->activated(QSystemTrayIcon::Trigger);
        emit tray()->icon()->activated(QSystemTrayIcon::Context);
        QVERIFY(settingsWindow()->isHidden());
    }

    void bellsOnlyFormAndBack()
    {
        settingsWindow()->openAs(1);
        QCOMPARE(settingsWindow()->size(), settingsSizeOnScreen());
        for (QWidget* w : std::initializer_list<QWidget*>{settingsWindow()->generalArea, settingsWindow()->otherArea, settingsWindow()->saveButton,
                                                          settingsWindow()->schemesInTurnBox, settingsWindow()->newSchemeEdit, settingsWindow()->addButton, settingsWindow()->copyDayButton})
            QVERIFY(!shownIn(w));
        QVERIFY(shownIn(settingsWindow()->schemeList));
        QVERIFY(shownIn(settingsWindow()->editorArea));
        QVERIFY(shownIn(settingsWindow()->dayButtons[0]));
        QCOMPARE(settingsWindow()->pages->currentWidget(), settingsWindow()->schemeArea->parentWidget());
        item("N5")->trigger();
        expectFullSettings();
        settingsWindow()->hide();
    }

    void refreshReloadsTheSchemeList()
    {
        program.folder.write(QStringLiteral("local/Короткий день.ini"), schemeFile({sameEveryDay(kMonday)}));
        program.writeList({QStringLiteral("Обычный"), QStringLiteral("Короткий день")});
        item("N6")->trigger();
        QCOMPARE(settingsWindow()->schemeList->count(), 2);
        QCOMPARE(settingsWindow()->schemeList->item(1)->text(), QStringLiteral("Короткий день"));
    }

    void timetableOfToday()
    {
        useServerSchemes(); // the items are disabled in local mode
        server.publish(u"raspisanie/" + serverFileDate(kToday) + u".ini2", kTimetable);
        // The field is put on 14 December first, so that the date found afterwards proves that the
        // menu entry moved it to today.
        timetableWindow()->dateField->setDate(kToday.addDays(-3));
        openTimetableWindow->statusPlaque->tag = 1; // a bell status is known
        freeRoomsWindow()->show();
        item("N2")->trigger();
        // Read straight after trigger(), so the request must have been made by the time the
        // handler returns. The file is published under its plain name but requested
        // percent-encoded.
        QCOMPARE(server.requestLines().last(), "GET /raspisanie/" + QUrl::toPercentEncoding(serverFileDate(kToday)) + ".ini2 HTTP/1.1");
        QCOMPARE(openTimetableWindow->dateField->date(), kToday);
        QVERIFY(openTimetableWindow->userChangesDate);
        QVERIFY(madeFreeRoomsWindow->isHidden());
        QVERIFY(openTimetableWindow->isVisible());
        QCOMPARE(openTimetableWindow->windowTitle(), QStringLiteral("Расписание уроков T"));
        QVERIFY(openTimetableWindow->timetablePanel->isVisible());
        QVERIFY(openTimetableWindow->menuPanel->isHidden());
        QVERIFY(openTimetableWindow->statusPlaque->isVisible()); // the status strip stays
    }

    void menuOfTodayHidesTheStatusStrip()
    {
        server.publish(u"menu/" + serverFileDate(kToday) + u".ini", QStringLiteral("<p>Борщ, котлета</p>"));
        // Relies on timetableOfToday having left the window open, the strip showing and the server
        // as the source; without the server N3 would be disabled.
        QVERIFY(openTimetableWindow->statusPlaque->isVisible());
        openTimetableWindow->dateField->setDate(kToday.addDays(1));
        item("N3")->trigger();
        QCOMPARE(server.requestLines().last(), "GET /menu/" + QUrl::toPercentEncoding(serverFileDate(kToday)) + ".ini HTTP/1.1");
        QCOMPARE(openTimetableWindow->dateField->date(), kToday);
        QCOMPARE(openTimetableWindow->windowTitle(), QStringLiteral("Меню "));
        QVERIFY(openTimetableWindow->menuPanel->isVisible());
        QVERIFY(openTimetableWindow->timetablePanel->isHidden());
        QVERIFY(openTimetableWindow->teacherBox->isHidden());
        QVERIFY(openTimetableWindow->statusPlaque->isHidden());
        QCOMPARE(openTimetableWindow->menuBrowser->toPlainText(), QStringLiteral("Борщ, котлета"));
        openTimetableWindow->hide();
    }

    // While the menu is open the placement tick stays paused, also past the message window's
    // once-a-second re-enabling; it runs again when the menu closes.
    void placementPausesWhileTheMenuIsOpen()
    {
        QVERIFY(sidePanel->placementTimer->isActive());
        tray()->menu()->popup(QPoint(50, 50));
        QVERIFY(tray()->isOpen());
        QVERIFY(!sidePanel->placementTimer->isActive());
        // Waiting for a real tick of the once-a-second timer places the next check after the
        // moment at which the placement timer could have been started again.
        QSignalSpy secondTick(messageWindow->autoCloseTimer, &QTimer::timeout);
        QVERIFY(secondTick.wait(3000));
        QVERIFY(!sidePanel->placementTimer->isActive());
        tray()->menu()->hide();
        QVERIFY(!tray()->isOpen());
        QVERIFY(sidePanel->placementTimer->isActive());
    }

    // "Выход" ends the event loop with the settings window open; its closing work (storing the
    // address typed into it) does not run.
    void exitEndsTheProgramWithoutClosingTheSettings()
    {
        item("N5")->trigger();
        settingsWindow()->serverAddressEdit->setText(QStringLiteral("10.0.0.9"));
        // Queued with a zero delay so that it fires inside exec() below; a quit asked for before
        // the loop runs would have no effect.
        QTimer::singleShot(0, item("N4"), &QAction::trigger);
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // If the menu entry does not end the loop, this does after 30 seconds with code 1, so the
        // test fails instead of hanging.
        connect(&watchdog, &QTimer::timeout, this, [] { QCoreApplication::exit(1); });
        watchdog.start(30000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(settingsWindow()->isVisible());
        QCOMPARE(program.cell("set_1", 3), QString());
    }
};

QTEST_MAIN(TestTrayMenu)
#include "test_tray_menu.moc"
