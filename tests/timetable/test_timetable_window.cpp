/*
 * Drives the real windows against a local server that answers with the files a test publishes. The
 * usual path is openLoaded: publish a text under the file name of a date, show that date, load it,
 * then look at the cells, panels, title and messages, and at the request lines the server
 * received. The tests share one timetable window, one settings file and one server, and run in the
 * order written. Some count on what an earlier one left behind, such as the stored capacity or the
 * timetable last shown, so moving or removing a test can break those after it.
 */
#include "server/server_link.h"
#include "messages/message_window.h"
#include "app/startup.h"
#include "app/window_wiring.h"
#include "server/server_urls.h"
#include "settings/settings_window.h"
#include "timetable/timetable_window.h"
#include "ui/readable_colour.h"
#include "free_rooms/free_rooms_window.h"
#include "timetable/timetable_pictures.h"
#include "ui/clickable_image.h"
#include "ui/short_date.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLayout>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>
#include <QTimer>

#include "school_server_thread.h"
#include "support/messages.h"
#include "support/http_access.h"
#include "support/fake_clock.h"
#include "support/fetch.h"
#include "support/program_folder.h"
#include "support/timetable_text.h"

namespace {
const QDate kToday(2025, 12, 15);
// A known state of two lessons and two classes: many tests load it first, to see what the next
// step changes or leaves alone.
const QString kAbstractExample = QStringLiteral(
    "rasp||T||2||2||A$B$||s11$r11$t11$s12$r12$t12$|s21$r21$t21$s22$r22$t22$|");
const QColor kWhite(0xFFFFFFFF);
const QColor kBlack(0xFF000000);
const QColor kRoomGrey(0xFF4B4B4B);
const QColor kGreen(0xFF008000);

QStringList strs(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

} // namespace

// Qt Test runs the slots in the order they are declared, initTestCase first and init before each
// test and data row. The members live for the whole run, so published files and stored settings
// stay until a test changes them.
class TestTimetableWindow : public QObject {
    Q_OBJECT
    QTemporaryDir runtime;
    ProgramFolder folder;
    FakeClock clock{QDateTime(kToday, QTime(10, 0))};
    SchoolServerThread server;

    // The path on the server, without a leading slash: raspisanie/15.12.2025.ini2 for kToday.
    static QString fileFor(QDate date) { return u"raspisanie/" + serverFileDate(date) + u".ini2"; }
    void publish(const QString& text, QDate date = kToday) const { server.publish(fileFor(date), text); }

    // What the tray's "Расписание уроков" does before it loads.
    void open(QDate date = kToday)
    {
        // The date is set first, as the load asks for the file of the date shown. The rooms window
        // and the panels are then hidden, so that whatever is visible afterwards was shown by the
        // load itself.
        openTimetableWindow->showDate(date);
        // Null until the rooms window is first made, which happens late in this run.
        if (madeFreeRoomsWindow)
            madeFreeRoomsWindow->hide();
        // The casts bring the members to one pointer type, which the braced list needs.
        for (QWidget* panel : {static_cast<QWidget*>(openTimetableWindow->timetablePanel), static_cast<QWidget*>(openTimetableWindow->menuPanel),
                               static_cast<QWidget*>(openTimetableWindow->emptyPanel), static_cast<QWidget*>(openTimetableWindow->teacherBox)})
            panel->hide();
        openTimetableWindow->loadTimetable();
    }
    // The name promises no success: texts that have to be refused go this way too.
    void openLoaded(const QString& text, QDate date = kToday)
    {
        publish(text, date);
        open(date);
    }

    // Row 0 holds the class names and column 0 the lesson numbers, so a lesson's indices are the
    // same pair, counted from 1, as in the timetable.
    QString textAt(int i, int j) const { return openTimetableWindow->gridCells.texts[i][j]; }
    QString roomAt(int i, int j) const { return openTimetableWindow->gridCells.rooms[i][j]; }
    // The grid holds the cells of the timetable shown, and no more.
    static QSize gridCells() { return {openTimetableWindow->gridCells.columns(), openTimetableWindow->gridCells.rows()}; }
    static QRect cellAt(int i, int j) { return openTimetableWindow->timetableGrid->cellRect(i, j); }
    QStringList teacherList() const
    {
        QStringList items;
        for (int k = 0; k < openTimetableWindow->teacherFilter->count(); ++k)
            items.append(openTimetableWindow->teacherFilter->itemText(k));
        return items;
    }
    void selectTeacher(const QString& name) const
    {
        // An unknown name gives the index -1, which leaves nothing selected, so a check for
        // painted cells after it would fail.
        openTimetableWindow->teacherFilter->setCurrentIndex(openTimetableWindow->teacherFilter->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    // Reads the look kept for the cell; seenFill reads the pixels really drawn. A cell can be
    // neither painted nor plain, for example in the header row or after a load under another
    // palette.
    bool painted(int l, int c) const
    {
        const CellLook& look = openTimetableWindow->gridCells.looks[l][c];
        return look.fill == kGreen && look.subjectColour == kWhite && look.roomColour == kWhite;
    }
    bool plain(int l, int c) const
    {
        const CellLook& look = openTimetableWindow->gridCells.looks[l][c];
        return look.fill == kWhite && look.subjectColour == kBlack && look.roomColour == kRoomGrey;
    }
    // The colour the grid shows at a point of the viewport.
    static QColor seenAt(QPoint at) { return openTimetableWindow->timetableGrid->viewport()->grab().toImage().pixelColor(at); }
    // The colour the grid shows inside a cell's top left corner, clear of its border and its text.
    static QColor seenFill(int i, int j)
    {
        return seenAt(openTimetableWindow->timetableGrid->visibleCellRect(i, j).topLeft() + QPoint(3, 3));
    }
    // Looks into the settings file itself, past whatever the program holds in memory. The result
    // is empty when the file does not open or has no such row.
    QString storedCell(const QString& column, int id) const
    {
        QString value;
        {
            // A connection name of its own leaves the program's connection alone. The inner block
            // ends the database and query objects before removeDatabase, which needs the
            // connection to be out of use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
            db.setDatabaseName(folder.path(u"data.bcs"));
            if (db.open()) {
                QSqlQuery q(db);
                // A column name cannot be bound as a value, so it goes into the statement's text;
                // only the id is bound.
                q.prepare(u"SELECT " + column + u" FROM Setting WHERE id = ?");
                q.addBindValue(id);
                if (q.exec() && q.next())
                    value = q.value(0).toString();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("peek"));
        return value;
    }
    // A text left in a hidden window does not count as a message.
    QString message() const { return messageWindow->isVisible() ? messageWindow->messageText->text() : QString(); }

private slots:
    void initTestCase()
    {
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        QVERIFY(server.started());
        // Later checks spell dates this way. If the locale set in main did not take effect, the
        // run ends here and not in a string of puzzling failures.
        QCOMPARE(shortDateText(kToday), QStringLiteral("15.12.2025"));
        createWindows();
        server.useInProgram();
        // The pixel figures in the tests below rest on columns 55 wide, so a test that moves the
        // slider has to put it back.
        settingsWindow()->columnWidthSlider->setValue(55);
    }

    // The window, its date picker and the free rooms window are made when first opened, not at the
    // start (the first test of this file; freeRoomsWindow opens the last). The window takes the
    // column width chosen while it did not exist, and follows the slider from then on.
    void datePickerIsMadeWhenFirstOpened()
    {
        // Holds only as long as no earlier test has opened the window.
        QVERIFY(!openTimetableWindow);
        QVERIFY(!madeFreeRoomsWindow);
        settingsWindow()->columnWidthSlider->setValue(60);
        // This call makes the window and sets openTimetableWindow, which the later tests use
        // directly. The missing calendar shows that the picker was not made along with it.
        QVERIFY(!timetableWindow()->dateField->findChild<QCalendarWidget*>());
        QCOMPARE(openTimetableWindow->timetableGrid->columnWidth(), 60);
        settingsWindow()->columnWidthSlider->setValue(55);
        QCOMPARE(openTimetableWindow->timetableGrid->columnWidth(), 55);
        QWidget* picker = openTimetableWindow->dateField->calendarWidget()->window();
        // Emptied so that the date checked below can come only from the opening of the picker.
        openTimetableWindow->dateWhenPickerOpened.clear();
        picker->show();
        QCOMPARE(openTimetableWindow->dateWhenPickerOpened, QStringLiteral("15.12.2025")); // the window sees it open
        picker->hide();
    }

    // Runs before each test, so that a message left by the one before is gone and message() tells
    // only of the test itself.
    void init()
    {
        dismissMessages();
    }

    // The stored capacity is kept, but nothing is made for it before a timetable is shown.
    void startupMakesNoGrid()
    {
        // The stored size is 17 classes by 6 lessons while the grid has no cells yet. No timetable
        // may have been loaded before this test.
        QCOMPARE(openTimetableWindow->capacity().classes, 17);
        QCOMPARE(openTimetableWindow->capacity().lessons, 6);
        QCOMPARE(gridCells(), QSize(0, 0));
        QCOMPARE(openTimetableWindow->timetableGrid->viewport()->findChildren<QWidget*>(), QList<QWidget*>());
        QVERIFY(openTimetableWindow->isHidden());
        QCOMPARE(openTimetableWindow->nextFrame, 0);
        QCOMPARE(openTimetableWindow->frameStep, 1);
    }

    void wholePathFromDateToGrid()
    {
        openLoaded(kAbstractExample);
        QCOMPARE(server.requestLines().last(), QByteArray("GET /raspisanie/15.12.2025.ini2 HTTP/1.1"));
        QVERIFY(openTimetableWindow->isVisible());
        QCOMPARE(openTimetableWindow->windowTitle(), QStringLiteral("Расписание уроков T"));
        QCOMPARE(textAt(0, 1), QStringLiteral("A"));
        QCOMPARE(textAt(0, 2), QStringLiteral("B"));
        QCOMPARE(textAt(1, 1), QStringLiteral("s11"));
        QCOMPARE(roomAt(1, 1), QStringLiteral("r11"));
        QCOMPARE(textAt(2, 2), QStringLiteral("s22"));
        QCOMPARE(roomAt(2, 1), QStringLiteral("r21"));
        QCOMPARE(textAt(0, 0), QStringLiteral("№"));
        QCOMPARE(textAt(2, 0), QStringLiteral("2"));
        QCOMPARE(roomAt(0, 1), QString());
        QCOMPARE(openTimetableWindow->gridCells.looks[1][2].hint, QStringLiteral("t12"));
        QCOMPARE(openTimetableWindow->gridCells.teacherKeys[2][1], QStringLiteral(",t21,"));
        QCOMPARE(teacherList(), strs({"(не выбран)", "t11", "t12", "t21", "t22"}));
        QCOMPARE(openTimetableWindow->teacherFilter->currentIndex(), 0);
        // Two classes and two lessons, plus the number column and the header row.
        QCOMPARE(gridCells(), QSize(3, 3));
        QCOMPARE(openTimetableWindow->gridCells.looks[0][1].fill, QColor(0xFF0061B0));
        QCOMPARE(openTimetableWindow->gridCells.looks[0][1].subjectColour, kWhite);
        QCOMPARE(openTimetableWindow->gridCells.looks[2][0].fill, kWhite);
        QVERIFY(plain(2, 2));
        QVERIFY(openTimetableWindow->timetablePanel->isVisible());
        QVERIFY(openTimetableWindow->teacherBox->isVisible());
        QVERIFY(openTimetableWindow->emptyPanel->isHidden());
        QVERIFY(openTimetableWindow->menuPanel->isHidden());
        QVERIFY(!openTimetableWindow->animationTimer->isActive());
    }

    // On a dark desktop the lessons are its light text on its dark base, the rooms still readable;
    // the class names and a teacher's lessons keep their own colours, which read on any desktop.
    void plainCellsFollowTheDesktopsPalette()
    {
        QPalette dark = openTimetableWindow->palette();
        dark.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
        dark.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
        // The looks take their colours from the palette during the load, so it is changed before
        // and can be put back right after. That happens ahead of the checks because a failed check
        // leaves the function at once, and the dark palette would pass on to the tests below.
        openTimetableWindow->setPalette(dark);
        openLoaded(kAbstractExample);
        openTimetableWindow->setPalette(QPalette());
        for (const CellLook& look : {openTimetableWindow->gridCells.looks[1][0], openTimetableWindow->gridCells.looks[2][2]}) {
            QCOMPARE(look.fill, QColor(0x24, 0x24, 0x24));
            QCOMPARE(look.subjectColour, QColor(0xEE, 0xEE, 0xEE));
            QVERIFY(contrastRatio(look.roomColour, look.fill) >= 4.5);
        }
        QCOMPARE(openTimetableWindow->gridCells.looks[0][1].fill, QColor(0xFF0061B0));
    }

    void cellTextsArePlainText()
    {
        openLoaded(QStringLiteral("rasp||<b>T</b>||1||1||<i>5А</i>$||<b>Физика</b>$<u>101</u>$<b>Иванов</b>$|"));
        QCOMPARE(textAt(1, 1), QStringLiteral("<b>Физика</b>"));
        QCOMPARE(openTimetableWindow->gridCells.looks[1][1].hint, QStringLiteral("<b>Иванов</b>"));
        const QString tip = openTimetableWindow->timetableGrid->toolTipOf(1, 1);
        // The tool tip is markup, so the texts must be escaped there, while the cells and the
        // stored hint keep them as the file has them.
        QVERIFY2(tip.contains(u"&lt;b&gt;Физика&lt;/b&gt;") && tip.contains(u"&lt;b&gt;Иванов&lt;/b&gt;"), qPrintable(tip));
    }

    void geometryOfTenClassesAndSixLessons()
    {
        openLoaded(timetableOfSize(6, 10));
        // Width: 10 columns of 55 and 45 more. Height: 33, then 6 rows of 36, then 85.
        QCOMPARE(openTimetableWindow->size(), QSize(595, 334));
        QCOMPARE(cellAt(0, 0), QRect(5, 5, 25, 18));
        // Neighbours share a border one pixel wide: the number column covers 5 to 29 and the first
        // class starts at 29. Columns therefore step by 54, not 55, and rows by 35, not 36.
        QCOMPARE(cellAt(0, 1), QRect(29, 5, 55, 18));
        QCOMPARE(cellAt(0, 2).x(), 83);
        QCOMPARE(cellAt(1, 0), QRect(5, 22, 25, 36));
        QCOMPARE(cellAt(2, 0).y(), 57);
        QCOMPARE(cellAt(1, 1), QRect(29, 22, 55, 36));
        QCOMPARE(cellAt(6, 10), QRect(29 + 9 * 54, 22 + 5 * 35, 55, 36));
        // The last cell ends at 515 + 55 across and 197 + 36 down, and a margin of 5 follows on
        // both sides: 575 by 238.
        QCOMPARE(openTimetableWindow->timetableGrid->gridSize(), QSize(29 + 9 * 54 + 55 + 5, 22 + 5 * 35 + 36 + 5));
        QCOMPARE(textAt(6, 10), QStringLiteral("6/10"));
        QCOMPARE(roomAt(6, 10), QStringLiteral("1610"));
    }

    void sliderRelaysEveryColumn()
    {
        openLoaded(timetableOfSize(6, 10));
        settingsWindow()->columnWidthSlider->setValue(60);
        // The window follows the slider without a new load: 10 columns of 60 and 45 more make 645.
        // Columns now step by 59, and the rows keep their height.
        QCOMPARE(openTimetableWindow->width(), 10 * 60 + 45);
        QCOMPARE(cellAt(0, 2).x(), 29 + 59);
        QCOMPARE(cellAt(6, 10), QRect(29 + 9 * 59, cellAt(6, 0).y(), 60, 36));
        settingsWindow()->columnWidthSlider->setValue(55);
        QCOMPARE(openTimetableWindow->width(), 595);
        QCOMPARE(cellAt(6, 10).x(), 29 + 9 * 54);
    }

    void noClassesAndNoLessons_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lessons");
        QTest::addColumn<int>("classes");
        QTest::addRow("no classes") << "rasp||T||3||0|||||||" << 3 << 0;
        QTest::addRow("no lessons") << "rasp||T||0||2||A$B$||" << 0 << 2;
        QTest::addRow("neither") << "rasp||T||0||0||||" << 0 << 0;
    }
    void noClassesAndNoLessons()
    {
        openLoaded(FETCH(QString, text));
        const int lessons = FETCH(int, lessons);
        const int classes = FETCH(int, classes);
        // The header row and the number column exist even without classes or lessons: three
        // lessons and no class make 1 column by 4 rows.
        QCOMPARE(gridCells(), QSize(classes + 1, lessons + 1));
        // The window is never narrower than its bar.
        const QSize wanted(openTimetableWindow->bar->sizeHint().width(), 33 + lessons * 36 + 85);
        // Three lessons give a height of 33 + 108 + 85 = 226, none gives 118. Where the window's
        // own minimum is larger, it wins.
        QCOMPARE(openTimetableWindow->size(), wanted.expandedTo(openTimetableWindow->minimumSizeHint()));
        QCOMPARE(textAt(0, 0), QStringLiteral("№"));
        if (lessons > 0)
            QCOMPARE(textAt(lessons, 0), QString::number(lessons));
        // A timetable of neither shows no lone corner cell: the grid is blank.
        const QColor base = openTimetableWindow->timetableGrid->viewport()->palette().color(QPalette::Base);
        const bool blank = seenAt(cellAt(0, 0).topLeft() + QPoint(3, 3)) == base;
        QCOMPARE(blank, lessons == 0 && classes == 0);
    }

    void growthIsStoredInTheSettingsFile()
    {
        // Row 7 holds the classes and row 8 the lessons. The 17 is still there because no test
        // above loads more than 17 classes or 6 lessons.
        QCOMPARE(storedCell(QStringLiteral("set_3"), 7), QStringLiteral("17"));
        openLoaded(timetableOfSize(8, 20));
        QCOMPARE(openTimetableWindow->capacity().classes, 20);
        QCOMPARE(openTimetableWindow->capacity().lessons, 8);
        QCOMPARE(storedCell(QStringLiteral("set_3"), 7), QStringLiteral("20"));
        QCOMPARE(storedCell(QStringLiteral("set_3"), 8), QStringLiteral("8"));
        QCOMPARE(gridCells(), QSize(21, 9));
        QCOMPARE(cellAt(8, 20), QRect(29 + 19 * 54, 22 + 7 * 35, 55, 36));
        QCOMPARE(textAt(8, 20), QStringLiteral("8/20"));
        QCOMPARE(textAt(8, 0), QStringLiteral("8"));
        // As wide as its columns as far as the screen allows; it scrolls inside.
        const QSize frame = openTimetableWindow->frameGeometry().size() - openTimetableWindow->size();
        // A window's size leaves out its frame, so the frame is taken off the free screen before
        // the two are compared.
        const QSize free = QGuiApplication::primaryScreen()->availableGeometry().size() - frame;
        // The grid would like 1145 by 406; each side is cut on its own to what the screen allows.
        QCOMPARE(openTimetableWindow->size(), QSize(20 * 55 + 45, 33 + 8 * 36 + 85).boundedTo(free));
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(openTimetableWindow->frameGeometry()));

        // A smaller timetable shrinks the grid but not the capacity, neither in the window nor in
        // the file.
        openLoaded(kAbstractExample);
        QCOMPARE(openTimetableWindow->capacity().classes, 20);
        QCOMPARE(openTimetableWindow->capacity().lessons, 8);
        QCOMPARE(gridCells(), QSize(3, 3));
        QCOMPARE(storedCell(QStringLiteral("set_3"), 7), QStringLiteral("20"));
    }

    void failedCapacityWriteStopsTheLoad()
    {
        openLoaded(kAbstractExample);
        const int storedClasses = openTimetableWindow->capacity().classes;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lock"));
            db.setDatabaseName(folder.path(u"data.bcs"));
            QVERIFY(db.open());
            QSqlQuery lock(db);
            // The exclusive transaction keeps the program's connection from writing. The text
            // published next has 5 classes more than the capacity, so the load cannot do without a
            // write.
            QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            openLoaded(timetableOfSize(2, storedClasses + 5, QStringLiteral("Шире")));
            // The lock is given up before the checks, which read the same file.
            QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("lock"));
        QVERIFY(message().startsWith(u"Не удалось сохранить настройку"));
        // The write comes before anything is shown, so after its failure the title, the cells and
        // the stored number are still the old ones.
        QCOMPARE(openTimetableWindow->windowTitle(), QStringLiteral("Расписание уроков T"));
        QCOMPARE(textAt(1, 1), QStringLiteral("s11"));
        QCOMPARE(storedCell(QStringLiteral("set_3"), 7), QString::number(storedClasses));

        // Nothing is published again: the file of the failed try is still on the server.
        open(); // the next try finds the cells made and shows the file
        QCOMPARE(openTimetableWindow->windowTitle(), QStringLiteral("Расписание уроков Шире"));
        QCOMPARE(textAt(0, storedClasses + 5), QString::number(storedClasses + 5) + u'А');
    }

    void teacherFilterPaintsWholeNames()
    {
        // Has names that begin alike, a cell with two teachers, and a blank subject whose teacher
        // field still names Иванов. It stays loaded for the next four tests, which count on it.
        openLoaded(QStringLiteral("rasp||Ф||2||3||5А$5Б$5В$||"
                                  "Математика$101$Иванов$Физика$102$Иванова$Химия$103$Петров, Иванов$|"
                                  "Чтение$104$Петрова$ $105$Иванов$История$106$Сидоров,Иванов$|"));
        // The entry for no teacher stands outside the sort, at index 0.
        QCOMPARE(teacherList(),
                 strs({"(не выбран)", "Иванов", "Иванова", "Петров", "Петрова", "Сидоров", "ванов"}));
        // Иванов is alone in the first cell and the second of two in the third. Иванова is another
        // name, and the blank lesson in row 2 has no key to match, though its field names him.
        selectTeacher(QStringLiteral("Иванов"));
        QVERIFY(painted(1, 1));
        QVERIFY(plain(1, 2));
        QVERIFY(painted(1, 3));
        QVERIFY(plain(2, 1));
        QVERIFY(plain(2, 2));
        QVERIFY(plain(2, 3));

        // Choosing another name also has to take the paint off the lessons of the one before.
        selectTeacher(QStringLiteral("Петров"));
        QVERIFY(plain(1, 1));
        QVERIFY(painted(1, 3));
        QVERIFY(plain(2, 1));

        openTimetableWindow->teacherFilter->setCurrentIndex(0);
        for (int l = 1; l <= 2; ++l)
            for (int c = 1; c <= 3; ++c)
                QVERIFY(plain(l, c));
    }

    void clickOnACellClearsTheFilter()
    {
        selectTeacher(QStringLiteral("Иванов"));
        QVERIFY(painted(1, 1));
        QWidget* view = openTimetableWindow->timetableGrid->viewport();
        // Cell 2, 2 has no lesson, and a click on it clears the filter all the same.
        QTest::mouseClick(view, Qt::LeftButton, {}, openTimetableWindow->timetableGrid->visibleCellRect(2, 2).center());
        QCOMPARE(openTimetableWindow->teacherFilter->currentIndex(), 0);
        QVERIFY(plain(1, 1));
        QVERIFY(plain(1, 3));
        // The click resets the list from the program's side. The flag must be up again afterwards,
        // or the user's next choice would paint nothing.
        QVERIFY(openTimetableWindow->userChangesTeacher);
    }

    void programChangesOfTheListPaintNothing()
    {
        // With the flag down, a change of the list counts as the program's own. The list goes back
        // to its first entry before the flag goes up, so both are left as they were found.
        openTimetableWindow->userChangesTeacher = false;
        selectTeacher(QStringLiteral("Иванов"));
        QVERIFY(plain(1, 1));
        openTimetableWindow->teacherFilter->setCurrentIndex(0);
        openTimetableWindow->userChangesTeacher = true;
    }

    void loadClearsTheHighlight()
    {
        selectTeacher(QStringLiteral("Иванов"));
        QVERIFY(painted(1, 1));
        // The same file is loaded again. The choice is dropped even though Иванов is in the new
        // list too.
        open();
        QCOMPARE(openTimetableWindow->teacherFilter->currentIndex(), 0);
        QVERIFY(plain(1, 1));
        QVERIFY(plain(1, 3));
    }

    void hintsAndKeysOfTheCells()
    {
        const GridCells& r = openTimetableWindow->gridCells;
        QCOMPARE(r.looks[1][3].hint, QStringLiteral("Петров, Иванов"));
        // The key leaves out the space after the comma, the hint keeps it.
        QCOMPARE(r.teacherKeys[1][3], QStringLiteral(",Петров,Иванов,"));
        QCOMPARE(r.looks[2][3].hint, QStringLiteral("Сидоров,Иванов"));
        QCOMPARE(r.looks[2][2].hint, QString());
        // Without a lesson there is no tool tip, although the cell does have a room.
        QCOMPARE(openTimetableWindow->timetableGrid->toolTipOf(2, 2), QString());
        QCOMPARE(r.teacherKeys[2][2], QString());
        QCOMPARE(roomAt(2, 2), QStringLiteral("105"));
        const QString tip = openTimetableWindow->timetableGrid->toolTipOf(1, 3);
        QVERIFY2(tip.contains(u"Химия") && tip.contains(u"Петров, Иванов"), qPrintable(tip));
    }

    // A timetable larger than the screen scrolls under its header row and its lesson column.
    void headerRowAndLessonColumnStayInView()
    {
        // Large enough to scroll both ways. It also raises the window's capacity for the tests
        // that follow, which is why they compare with the value they find and not with a fixed
        // number.
        openLoaded(timetableOfSize(30, 40));
        TimetableGrid* grid = openTimetableWindow->timetableGrid;
        QScrollBar* across = grid->horizontalScrollBar();
        QScrollBar* down = grid->verticalScrollBar();
        QVERIFY(across->maximum() > 0 && down->maximum() > 0);
        across->setValue(across->maximum());
        down->setValue(down->maximum());
        // At the far end the first lesson cell is out of sight, while the corner, the class names
        // and the lesson numbers keep their edge of the viewport.
        QVERIFY(grid->visibleCellRect(1, 1).isEmpty());
        QCOMPARE(grid->visibleCellRect(0, 0), QRect(5, 5, 25, 18));
        QCOMPARE(grid->visibleCellRect(0, 40).top(), 5);
        QCOMPARE(grid->visibleCellRect(30, 0).left(), 5);
        // QRect::bottom() is the last pixel inside, hence the 1; the 5 is the margin round the
        // grid.
        QCOMPARE(grid->visibleCellRect(30, 40).bottom(), grid->viewport()->height() - 1 - 5);

        // The body passing under the lesson column and the header row is painted green: neither shows it.
        const int rowUnderHeader = 1 + (5 + down->value() - 22) / 35;
        // Both formulas turn a point of the viewport back into an index, from where the first cell
        // starts and the step between cells. With the bar at 420, for example, x 7 is 427 in the
        // grid; (427 - 29) / 54 gives 7, so it is column 8, which starts at 407.
        const int columnUnderNumbers = 1 + (7 + across->value() - 29) / 54;
        // In this text Учитель N teaches class N, so the filter paints the very column that lies
        // under the lesson numbers. The check after it makes sure there is green there to be
        // covered.
        selectTeacher(u"Учитель " + QString::number(columnUnderNumbers));
        QVERIFY(painted(rowUnderHeader, columnUnderNumbers));
        QCOMPARE(seenAt({7, grid->visibleCellRect(30, 0).top() + 3}), kWhite);
        selectTeacher(QStringLiteral("Учитель 40"));
        QCOMPARE(seenFill(0, 40), QColor(0xFF0061B0));
        // Read from the pixels drawn: the paint fills the last column and stops at its edge, and
        // the class name above it keeps its own colour.
        QCOMPARE(seenFill(30, 40), kGreen);
        QCOMPARE(seenFill(30, 39), kWhite);
        const QString tip = grid->toolTipOf(30, 40);
        QVERIFY2(tip.contains(u"30/40") && tip.contains(u"Учитель 40"), qPrintable(tip));

        // A click on the lesson column is no click on the cell under it; one on a cell clears the paint.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visibleCellRect(30, 0).center());
        QVERIFY(painted(30, 40));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visibleCellRect(30, 39).center());
        QVERIFY(plain(30, 40));
        QCOMPARE(seenFill(30, 40), kWhite);

        openLoaded(kAbstractExample); // the next timetable is seen from its start
        QCOMPARE(across->value(), 0);
        QCOMPARE(down->value(), 0);
    }

    void emptyPanelInsteadOfTheGrid_data()
    {
        QTest::addColumn<QString>("answer"); // empty: the file is missing
        QTest::addRow("missing file") << "";
        QTest::addRow("capital signature") << "RASP||T||1||1||A$||s$r$t$|";
        QTest::addRow("web page") << "<html><body>Нет расписания</body></html>";
    }
    void emptyPanelInsteadOfTheGrid()
    {
        openLoaded(kAbstractExample);
        // With this tag and today's date the strip would stand over a loaded timetable (see
        // statusPlaque), so its absence below is due to the empty panel.
        openTimetableWindow->statusPlaque->tag = 1;
        const QString answer = FETCH(QString, answer);
        if (answer.isEmpty())
            server.withdraw(fileFor(kToday));
        else
            publish(answer);
        open();
        QVERIFY(openTimetableWindow->isVisible());
        // No title was read, so the caption ends after its fixed part and the space.
        QCOMPARE(openTimetableWindow->windowTitle(), QStringLiteral("Расписание уроков "));
        QVERIFY(openTimetableWindow->emptyPanel->isVisible());
        QVERIFY(openTimetableWindow->timetablePanel->isHidden());
        QVERIFY(openTimetableWindow->teacherBox->isHidden());
        QVERIFY(openTimetableWindow->statusPlaque->isHidden());
        QVERIFY(openTimetableWindow->animationTimer->isActive());
        // One frame in 40 ms, or 25 a second.
        QCOMPARE(openTimetableWindow->animationTimer->interval(), 40);
        QCOMPARE(openTimetableWindow->emptyPanel->note->text(), QStringLiteral("Расписание на 15.12.2025 не найдено"));
        QVERIFY(openTimetableWindow->emptyPanel->rect().contains(openTimetableWindow->emptyPanel->note->geometry()));
        QVERIFY(openTimetableWindow->width() >= openTimetableWindow->dateBox->mapTo(openTimetableWindow, openTimetableWindow->dateBox->rect().bottomRight()).x());
        QCOMPARE(textAt(1, 1), QStringLiteral("s11")); // the old grid waits, hidden
        // The panel is the whole answer here; only a refused count or a failed connection opens a
        // message as well.
        QCOMPARE(message(), QString());

        // A readable file brings the grid back and stops the timer.
        openLoaded(kAbstractExample);
        QVERIFY(!openTimetableWindow->animationTimer->isActive());
        QVERIFY(openTimetableWindow->emptyPanel->isHidden());
        openTimetableWindow->statusPlaque->tag = 0;
    }

    void animationRunsBackAndForth()
    {
        openTimetableWindow->nextFrame = 0;
        openTimetableWindow->frameStep = 1;
        QList<int> shownFrames;
        // 150 ticks cover the whole round: 0 to 74 is 75 frames, 73 back to 0 is 74, and one more
        // shows that the step has turned upwards again. Neither end frame is shown twice in a row.
        // The number is noted before the call, because the call moves it on.
        for (int tick = 0; tick < 150; ++tick) {
            shownFrames.append(openTimetableWindow->nextFrame);
            openTimetableWindow->showNextFrame();
        }
        QList<int> expected;
        for (int n = 0; n <= 74; ++n)
            expected.append(n);
        for (int n = 73; n >= 0; --n)
            expected.append(n);
        expected.append(1);
        QCOMPARE(shownFrames, expected);

        // Goes straight to the upper turning point: this call draws frame 74, with the step
        // already pointing down.
        openTimetableWindow->nextFrame = 74;
        openTimetableWindow->frameStep = -1;
        openTimetableWindow->showNextFrame();
        const QImage last = openTimetableWindow->emptyPanel->picture->pixmap().toImage();
        QCOMPARE(last, emptyPanelFrame(74).toImage());
        QCOMPARE(last.size(), QSize(50, 115));
        // A set of identical pictures would pass the comparison above; these two checks rule it
        // out.
        QVERIFY(last != emptyPanelFrame(0).toImage());
        QVERIFY(emptyPanelFrame(37).toImage() != emptyPanelFrame(36).toImage());
        openTimetableWindow->nextFrame = 0;
        openTimetableWindow->frameStep = 1;
    }

    void refusedCountChangesNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("what");
        QTest::addRow("word") << "rasp||X||два||2||C$D$||x$y$z$|" << "число уроков";
        QTest::addRow("negative") << "rasp||X||-3||2||C$D$||x$y$z$|" << "число уроков";
        QTest::addRow("too many lessons") << "rasp||X||101||2||C$D$||x$y$z$|" << "число уроков";
        QTest::addRow("too many classes") << "rasp||X||1||201||C$D$||x$y$z$|" << "число классов";
    }
    void refusedCountChangesNothing()
    {
        openLoaded(kAbstractExample);
        // A choice other than the first entry makes it visible that the refusal leaves the filter
        // alone as well.
        selectTeacher(QStringLiteral("t12"));
        const int classesBefore = openTimetableWindow->capacity().classes;
        const int lessonsBefore = openTimetableWindow->capacity().lessons;
        // The refused text has a title, class names and cells of its own, so any part of it that
        // got through would show in the checks below.
        openLoaded(FETCH(QString, text));
        QVERIFY(message().startsWith(u"Расписание не загружено: " + FETCH(QString, what)));
        QCOMPARE(textAt(1, 1), QStringLiteral("s11"));
        QCOMPARE(textAt(0, 2), QStringLiteral("B"));
        QCOMPARE(teacherList(), strs({"(не выбран)", "t11", "t12", "t21", "t22"}));
        QCOMPARE(openTimetableWindow->teacherFilter->currentText(), QStringLiteral("t12"));
        QCOMPARE(openTimetableWindow->shownLessons, 2);
        QCOMPARE(openTimetableWindow->shownClasses, 2);
        QCOMPARE(openTimetableWindow->capacity().classes, classesBefore);
        QCOMPARE(openTimetableWindow->capacity().lessons, lessonsBefore);
        QCOMPARE(openTimetableWindow->windowTitle(), QStringLiteral("Расписание уроков T"));
    }

    void serverDownHidesTheWindow()
    {
        openLoaded(kAbstractExample);
        QVERIFY(openTimetableWindow->isVisible());
        const QString port = serverLink->httpAccess().httpPort;
        // At a closed port the connection itself fails, which is not the same as a missing file.
        // The old port is put back before the checks, since a failed check leaves the function at
        // once and the later tests need the server.
        useHttpPort(QString::number(closedPort()));
        open();
        useHttpPort(port);
        QVERIFY(openTimetableWindow->isHidden());
        QCOMPARE(message(), QStringLiteral("Сервер временно недоступен"));
        // The window is hidden, but the cells of the last timetable are kept.
        QCOMPARE(textAt(1, 1), QStringLiteral("s11"));
    }

    void statusPlaque_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("shown");
        // Both conditions are needed, the tag and today's date; the rows below take away one at a
        // time.
        QTest::addRow("today with a status") << 1 << kToday << true;
        QTest::addRow("today without a status") << 0 << kToday << false;
        QTest::addRow("tomorrow") << 1 << kToday.addDays(1) << false;
        QTest::addRow("yesterday") << 1 << kToday.addDays(-1) << false;
    }
    void statusPlaque()
    {
        // The tag matters during the load only, so it is put back right after it, before a failed
        // check could leave it set for the next test.
        openTimetableWindow->statusPlaque->tag = FETCH(int, tag);
        openLoaded(kAbstractExample, FETCH(QDate, date));
        openTimetableWindow->statusPlaque->tag = 0;
        const bool strip = FETCH(bool, shown);
        QCOMPARE(openTimetableWindow->statusPlaque->isVisible(), strip);
        // The plaques stand left to right in the bar, a hidden one taking no room, the last in the window.
        const auto at = [](const QWidget* plaque) { return QRect(plaque->mapTo(openTimetableWindow, QPoint()), plaque->size()); };
        QList<const QWidget*> plaques{openTimetableWindow->dateBox, openTimetableWindow->teacherPlaque};
        if (strip)
            plaques << openTimetableWindow->statusPlaque;
        plaques << openTimetableWindow->toolsBox;
        // The first gap is the measure for the others. QRect::right() is the last pixel inside, so
        // plaques that touch would differ by 1; a real gap is more.
        const int gap = at(plaques[1]).left() - at(plaques[0]).right();
        QVERIFY(gap > 1);
        // Equal gaps also prove that a hidden strip leaves no hole: the tools then stand one gap
        // after the teacher plaque.
        for (qsizetype k = 1; k < plaques.size(); ++k)
            QCOMPARE(at(plaques[k]).left() - at(plaques[k - 1]).right(), gap);
        QVERIFY(at(openTimetableWindow->toolsBox).right() < openTimetableWindow->width());
    }

    // The status is read whole: on its own lines where the bar has the room, wrapped where it has not.
    void statusTextReachesTheStrip_data()
    {
        QTest::addColumn<int>("width");
        QTest::addRow("wide window") << 1200;
        // A width of 0 is raised to the window's own minimum, so the narrowest real width is
        // tested without naming it.
        QTest::addRow("narrowest window") << 0;
    }
    void statusTextReachesTheStrip()
    {
        openTimetableWindow->statusPlaque->tag = 1;
        openLoaded(kAbstractExample);
        // The strip was shown by the load and stays, so the tag can go back to 0 while the status
        // text is still being tried out.
        openTimetableWindow->statusPlaque->tag = 0;
        const QString status = QStringLiteral("Первая\r\nИдет 1 урок до 9:15. До конца 36 мин.");
        openTimetableWindow->setStatusText(status);
        openTimetableWindow->resize(FETCH(int, width), openTimetableWindow->height());
        const QLabel* label = openTimetableWindow->statusLabel;
        QCOMPARE(label->text(), status);
        QCOMPARE(label->parentWidget(), openTimetableWindow->statusPlaque);
        // The window's layout follows its new text and size.
        QTRY_VERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(QStringLiteral("%1x%2 needs %3, window %4x%5").arg(label->width()).arg(label->height()).arg(label->heightForWidth(label->width())).arg(openTimetableWindow->width()).arg(openTimetableWindow->height())));
        const QFontMetrics metrics = label->fontMetrics();
        // The second line of the status is the longer one. In the wide window the label has to
        // hold it without wrapping.
        const int lineWidth = metrics.horizontalAdvance(QStringLiteral("Идет 1 урок до 9:15. До конца 36 мин."));
        if (FETCH(int, width) > 0)
            QVERIFY(label->width() >= lineWidth);
        QVERIFY(QRect(QPoint(), openTimetableWindow->size())
                    .contains(QRect(label->mapTo(openTimetableWindow, QPoint()), label->size())));
        openTimetableWindow->setStatusText(QString());
    }

    void htmlCopyOfTheTimetable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        QTest::addRow("two classes, one lesson")
            << "rasp||Пн||1||2||5А$5Б$||Математика$101$Иванов$Физика$202$Петров$|"
            << "<table border=\"1\" style=\"border-collapse: collapse;\">"
               "<tr><td><b>№</b><br></td><td><b>5А</b><br></td><td><b>5Б</b><br></td></tr>"
               "<tr><td><b>1</b><br></td><td>Математика<br>101</td><td>Физика<br>202</td></tr></table>";
        QTest::addRow("markup in the texts")
            << "rasp||Пн||1||1||5<А>$||Физика <проф.>$1&2$Иванов$|"
            << "<table border=\"1\" style=\"border-collapse: collapse;\">"
               "<tr><td><b>№</b><br></td><td><b>5&lt;А&gt;</b><br></td></tr>"
               "<tr><td><b>1</b><br></td><td>Физика &lt;проф.&gt;<br>1&amp;2</td></tr></table>";
    }
    void htmlCopyOfTheTimetable()
    {
        openLoaded(FETCH(QString, text));
        // Emptied first, so that an earlier copy cannot pass for the new one.
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(openTimetableWindow->copyButton, Qt::LeftButton);
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        QVERIFY(copied);
        // Compared as a whole, which also shows that the day's title and the teachers stay out of
        // the copy.
        QCOMPARE(QString::fromUtf8(copied->data(QStringLiteral("text/html"))), FETCH(QString, html));
        QCOMPARE(QToolTip::text(), QStringLiteral("Скопировано в буфер обмена"));
        QToolTip::hideText();
    }

    void freeRoomsWindow()
    {
        server.publish(QStringLiteral("raspisanie/kab.ini"), QStringLiteral("101/102/103/спортзал/"));
        // Lesson 1 takes 101 in one cell and 102 with спортзал in the other, which leaves 103.
        // Lesson 2 takes 103, and its second cell names no room, which leaves the other three.
        openLoaded(QStringLiteral("rasp||T||2||2||A$B$||М$101$И$Ф$102\\спортзал$П$|Х$103$И$ $ $ $|"));
        QTest::mouseClick(openTimetableWindow->freeRoomsButton, Qt::LeftButton);
        QVERIFY(openTimetableWindow->isHidden());
        QVERIFY(madeFreeRoomsWindow->isVisible());
        QCOMPARE(madeFreeRoomsWindow->windowTitle(), QStringLiteral("Свободные кабинеты"));
        const QTableWidget* grid = madeFreeRoomsWindow->roomsGrid;
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Урок"));
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Кабинеты"));
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("1"));
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("103"));
        QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("2"));
        // The longest list, 18 characters, which sets the least column width asked for below: 5 *
        // 18 + 10 = 100.
        QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("101, 102, спортзал"));
        QCOMPARE(grid->columnWidth(0), 35);
        // At least 5 px a letter and 10 more, and always wide enough for the longest list.
        QVERIFY(grid->columnWidth(1) >= 5 * 18 + 10);
        QVERIFY(grid->columnWidth(1) >= grid->fontMetrics().horizontalAdvance(grid->item(1, 1)->text()));
        QVERIFY(madeFreeRoomsWindow->width() >= 35 + grid->columnWidth(1));
        // Wide enough for its title beside the title bar's buttons.
        QVERIFY(madeFreeRoomsWindow->width() > madeFreeRoomsWindow->fontMetrics().horizontalAdvance(madeFreeRoomsWindow->windowTitle()));
        QCOMPARE(server.requestLines().last(), QByteArray("GET /raspisanie/kab.ini HTTP/1.1"));

        // Opening the rooms window hid the timetable; closing it brings the timetable back.
        madeFreeRoomsWindow->close();
        QVERIFY(madeFreeRoomsWindow->isHidden());
        QVERIFY(openTimetableWindow->isVisible());
    }

    void closingTheTimetableLeavesTheRoomsClosed()
    {
        // Starts from what the test before left: the timetable shown, the rooms window made but
        // hidden. Run alone, it would find madeFreeRoomsWindow null.
        openTimetableWindow->close();
        QVERIFY(openTimetableWindow->isHidden());
        QVERIFY(madeFreeRoomsWindow->isHidden());
    }

    void freeRoomsFailures_data()
    {
        QTest::addColumn<QString>("roomsFile"); // "-": missing
        QTest::addColumn<bool>("serverDown");
        QTest::addColumn<QString>("message");
        QTest::addRow("empty file") << "" << false << "Список кабинетов на сервере пуст";
        // A missing file and an empty one give the same message.
        QTest::addRow("missing file") << "-" << false << "Список кабинетов на сервере пуст";
        // The file itself is good, so only the connection can be the cause.
        QTest::addRow("server down") << "101/" << true << "Сервер временно недоступен. Попробуйте позже.";
    }
    void freeRoomsFailures()
    {
        openLoaded(kAbstractExample);
        if (FETCH(QString, roomsFile) == u"-")
            server.withdraw(QStringLiteral("raspisanie/kab.ini"));
        else
            server.publish(QStringLiteral("raspisanie/kab.ini"), FETCH(QString, roomsFile));
        const QString port = serverLink->httpAccess().httpPort;
        if (FETCH(bool, serverDown))
            useHttpPort(QString::number(closedPort()));
        openTimetableWindow->openFreeRooms();
        useHttpPort(port);
        QCOMPARE(message(), FETCH(QString, message));
        // A failure here leaves the timetable open, unlike a failed connection while a timetable
        // is loaded, which hides the window.
        QVERIFY(openTimetableWindow->isVisible());
        QVERIFY(madeFreeRoomsWindow->isHidden());
    }

    void datePickerReloadsTheTimetable()
    {
        openLoaded(kAbstractExample);
        const QDate tomorrow = kToday.addDays(1);
        publish(QStringLiteral("rasp||Вторник||1||1||5А$||Пение$7$Орлова$|"), tomorrow);
        QCalendarWidget* calendar = openTimetableWindow->dateField->calendarWidget();
        calendar->window()->show();
        // Opening the picker notes the date shown at that moment. Closing it with the same date
        // loads nothing, as the next test checks.
        QCOMPARE(openTimetableWindow->dateWhenPickerOpened, QStringLiteral("15.12.2025"));
        emit calendar->activated(tomorrow); // the user picks a day; the picker closes
        QVERIFY(calendar->window()->isHidden());
        QCOMPARE(openTimetableWindow->dateField->date(), tomorrow);
        QCOMPARE(openTimetableWindow->windowTitle(), QStringLiteral("Расписание уроков Вторник"));
        QCOMPARE(textAt(1, 1), QStringLiteral("Пение"));
        QCOMPARE(server.requestLines().last(), QByteArray("GET /raspisanie/16.12.2025.ini2 HTTP/1.1"));
    }

    void datePickerWithoutChangeDoesNothing()
    {
        // The number of requests is compared and not the last line, which a repeated request would
        // leave unchanged.
        const qsizetype requests = server.requestLines().size();
        QCalendarWidget* calendar = openTimetableWindow->dateField->calendarWidget();
        calendar->window()->show();
        calendar->window()->hide();
        QCOMPARE(server.requestLines().size(), requests);

        // With the flag down, a date picked in the calendar counts as the program's own change and
        // loads nothing. The caption checked at the end is the one from the test before, so the
        // two belong together.
        openTimetableWindow->userChangesDate = false;
        calendar->window()->show();
        emit calendar->activated(kToday.addDays(2));
        openTimetableWindow->userChangesDate = true;
        QCOMPARE(server.requestLines().size(), requests);
        QCOMPARE(openTimetableWindow->windowTitle(), QStringLiteral("Расписание уроков Вторник"));
    }

    // A date stepped with an arrow, or typed and confirmed with Enter, loads that day once; the
    // digits typed before Enter load nothing.
    void keyedDateReloadsTheTimetable_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::addRow("arrow up on the day") << false;
        QTest::addRow("day typed, then Enter") << true;
    }
    void keyedDateReloadsTheTimetable()
    {
        openLoaded(kAbstractExample);
        const QDate tomorrow = kToday.addDays(1);
        publish(QStringLiteral("rasp||Вторник||1||1||5А$||Пение$7$Орлова$|"), tomorrow);
        QDateEdit* field = openTimetableWindow->dateField;
        // Both the arrow and the digits act on the selected section; with the day selected, either
        // way leads from the 15th to the 16th.
        field->setSelectedSection(QDateTimeEdit::DaySection);
        const qsizetype requests = server.requestLines().size();
        if (FETCH(bool, typed)) {
            QTest::keyClicks(field, QStringLiteral("16"));
            QCOMPARE(server.requestLines().size(), requests);
            QTest::keyClick(field, Qt::Key_Return);
        } else {
            QTest::keyClick(field, Qt::Key_Up);
        }
        QCOMPARE(field->date(), tomorrow);
        // Exactly one more: the change of the date and the Enter that confirms it must not load
        // once each.
        QCOMPARE(server.requestLines().size(), requests + 1);
        QCOMPARE(server.requestLines().last(), QByteArray("GET /raspisanie/16.12.2025.ini2 HTTP/1.1"));
        QCOMPARE(openTimetableWindow->windowTitle(), QStringLiteral("Расписание уроков Вторник"));
    }

    // Moving through the days inside the open picker loads nothing until the picker closes.
    void datePickerLoadsOnlyWhenItCloses()
    {
        openLoaded(kAbstractExample);
        QCalendarWidget* calendar = openTimetableWindow->dateField->calendarWidget();
        calendar->window()->show();
        const qsizetype requests = server.requestLines().size();
        // The key goes to the table inside the calendar, which handles the arrows; Right moves one
        // day on.
        QTest::keyClick(calendar->findChild<QAbstractItemView*>(), Qt::Key_Right);
        QCOMPARE(openTimetableWindow->dateField->date(), kToday.addDays(1)); // the field follows the picker
        QCOMPARE(server.requestLines().size(), requests);
        calendar->window()->hide();
        QCOMPARE(server.requestLines().size(), requests + 1);
        QCOMPARE(server.requestLines().last(), QByteArray("GET /raspisanie/16.12.2025.ini2 HTTP/1.1"));
    }

    void altDownAndF4OpenThePicker_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addRow("alt+down") << int(Qt::Key_Down) << int(Qt::AltModifier);
        QTest::addRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
    }
    void altDownAndF4OpenThePicker()
    {
        openLoaded(kAbstractExample);
        QWidget* picker = openTimetableWindow->dateField->calendarWidget()->window();
        // Must be hidden beforehand, or finding it visible after the key would prove nothing.
        QVERIFY(picker->isHidden());
        QTest::keyClick(openTimetableWindow->dateField, Qt::Key(FETCH(int, key)), Qt::KeyboardModifiers(FETCH(int, modifiers)));
        QVERIFY(picker->isVisible());
        QCOMPARE(openTimetableWindow->dateField->date(), kToday); // opening alone changes no date
        picker->hide();
    }

    // Tab walks the bar from left to right: the date, the teacher, then the two tools.
    void tabReachesTheBarInReadingOrder()
    {
        openLoaded(kAbstractExample);
        QList<QWidget*> chain;
        // The focus chain is a ring through the window's widgets, so the walk ends at the first
        // one already listed.
        for (QWidget* w = openTimetableWindow->dateField; !chain.contains(w); w = w->nextInFocusChain())
            chain << w;
        const QList<QWidget*> bar{openTimetableWindow->dateField, openTimetableWindow->teacherFilter,
                                  openTimetableWindow->freeRoomsButton, openTimetableWindow->copyButton};
        for (qsizetype k = 0; k < bar.size(); ++k) {
            // Standing in the chain is not enough, as Tab passes over a widget whose policy does
            // not allow it. Other widgets may stand between these four; only their order is
            // compared.
            QVERIFY2(bar[k]->focusPolicy() & Qt::TabFocus, qPrintable(QString::number(k)));
            QVERIFY2(k == 0 || chain.indexOf(bar[k]) > chain.indexOf(bar[k - 1]), qPrintable(QString::number(k)));
        }
        QGuiApplication::clipboard()->clear();
        // The copy button also has to work from the keyboard. The clipboard was emptied just
        // before, so the HTML found in it is new.
        QTest::keyClick(openTimetableWindow->copyButton, Qt::Key_Space);
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasHtml());
    }

    // Esc closes the rooms window (the timetable comes back), then the timetable window.
    void escapeClosesTheWindows()
    {
        server.publish(QStringLiteral("raspisanie/kab.ini"), QStringLiteral("101/"));
        openLoaded(kAbstractExample);
        openTimetableWindow->openFreeRooms();
        // The rooms window comes first, since closing it brings the timetable back; the visibility
        // check in the second round depends on that.
        for (QWidget* window : {static_cast<QWidget*>(madeFreeRoomsWindow), static_cast<QWidget*>(openTimetableWindow)}) {
            QVERIFY(window->isVisible());
            window->activateWindow();
            // Activation does not take effect at once, so the key is sent only when the window
            // really is active.
            QVERIFY(QTest::qWaitForWindowActive(window));
            QTest::keyClick(window, Qt::Key_Escape);
            QVERIFY(window->isHidden());
        }
    }

    void closingStopsTheAnimation()
    {
        // Without the file the load shows the empty panel and starts its timer, which is what
        // closing has to stop.
        server.withdraw(fileFor(kToday));
        open();
        QVERIFY(openTimetableWindow->animationTimer->isActive());
        openTimetableWindow->close();
        QVERIFY(openTimetableWindow->isHidden());
        QVERIFY(!openTimetableWindow->animationTimer->isActive());
    }
};

int main(int argc, char* argv[])
{
    // Has to come before QApplication is made, because the locale is read once, at the start.
    // QTEST_MAIN would leave no place for it, hence the main written out here.
    qputenv("LC_ALL", "ru_RU.UTF-8"); // the school's short date format, dd.MM.yyyy
    QApplication app(argc, argv);
    // Made after the application and therefore destroyed before it, together with the server and
    // the folders it holds.
    TestTimetableWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_timetable_window.moc"
