/*
 * Drives the bell scheme page of the settings window through its boxes, list, weekday buttons and
 * menu, then checks what the boxes show, what the scheme files hold and which scheme the bell
 * engine runs. One program and one settings window serve the whole run, so cases inherit the
 * selected scheme, the shown day and unsaved edits from the cases before them. The first case
 * needs a window that was never shown, and the later ones use the boxes it caused to be made.
 * Expected times follow from a start, a lesson length and a break, chained from row to row.
 */
#include "bells/bell_engine.h"
#include "messages/message_window.h"
#include "app/window_wiring.h"
#include "status_strip/status_strip.h"
#include "settings/settings_window.h"

#include <QCheckBox>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QTest>
#include <QTabWidget>
#include <QTimer>
#include <QPushButton>

#include "support/messages.h"
#include "support/program_folder.h"
#include "support/running_program.h"

namespace {
// What the user does: choose an item in a box of row `row` (1-based), column `column` (1-based).
void choose(int row, int column, const QString& text)
{
    // The boxes exist only after the window's first show; before that these pointers are null.
    QComboBox* box = settingsWindow()->timeBoxes[row - 1][column - 1];
    const int index = box->findText(text);
    // findText gives -1 for a text the box does not offer, and setting that index would silently
    // clear the choice.
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
}

// Joins the row's boxes with commas. A blank choice is a single space, so an untouched row reads "
// , , , , , ".
QString shownRow(int row)
{
    QStringList values;
    for (QComboBox* box : settingsWindow()->timeBoxes[row - 1])
        values << box->currentText();
    return values.join(u',');
}

// The point is in viewport coordinates, so clicks that use it must go to the list's viewport and
// not to the list itself.
QPoint itemCentre(int row)
{
    return settingsWindow()->schemeList->visualItemRect(settingsWindow()->schemeList->item(row)).center();
}

// `line` counts from 1, one line for each lesson. A day takes six colon-separated fields, and
// Monday's are the first six: start hour and minute, end hour and minute, length, break.
QString mondayGroupOfLine(const QByteArray& file, int line)
{
    return QString::fromLatin1(file.split('\n')[line - 1]).section(u':', 0, 5);
}
} // namespace

// Qt Test runs the private slots in the order they are declared, with init before each case, so
// moving a case changes the state it starts from.
class TestSchemeEditorWindow : public QObject {
    Q_OBJECT
    RunningProgram program;

    // The window with its page of the bell schemes in front, where the user edits them.
    static void showSchemesPage()
    {
        // The tab page is the parent of schemeArea, and setCurrentWidget accepts only a page of
        // the tab widget.
        settingsWindow()->pages->setCurrentWidget(settingsWindow()->schemeArea->parentWidget());
        settingsWindow()->show();
    }
    // As the user does: the weekday's button, which other actions (copying a day) also read.
    void showDay(int day) { settingsWindow()->dayButtons[day - 1]->click(); }
    // Sets only what a user may choose: start 8:00, length 45 and break 10 in row 1, length 45 in
    // row 2. The ends and the second start are left to the window. Monday is shown first because
    // the boxes edit the day in view.
    void buildMonday()
    {
        showDay(1);
        choose(1, 1, QStringLiteral("8"));
        choose(1, 2, QStringLiteral("00"));
        choose(1, 5, QStringLiteral("45"));
        choose(1, 6, QStringLiteral("10"));
        choose(2, 5, QStringLiteral("45"));
    }

private slots:
    // Each case looks at the messages it causes itself.
    void init() { dismissMessages(); }

    void initTestCase()
    {
        // The list and both files must be in place before the program starts and loads them. The
        // order here gives the list rows: "Новая", blank, is row 0 and "Другая" is row 1.
        program.writeList({QStringLiteral("Новая"), QStringLiteral("Другая")});
        program.folder.write(QStringLiteral("local/Новая.ini"), schemeFile({}));
        program.folder.write(QStringLiteral("local/Другая.ini"), schemeFile({sameEveryDay(QStringLiteral("9:00:9:40:40: :"))}));
        program.start();
    }

    // A start makes no box of the grid; the first show makes them with the values loaded before.
    void theBoxesShowWhatWasLoadedBeforeTheFirstShow()
    {
        // A null pointer proves the grid is not made yet; the row is then selected while there are
        // no boxes to fill.
        QVERIFY(!settingsWindow()->timeBoxes[0][0]);
        settingsWindow()->schemeList->setCurrentRow(1);
        showSchemesPage();
        QCOMPARE(settingsWindow()->schemeList->currentItem()->text(), QStringLiteral("Другая"));
        QCOMPARE(shownRow(1), QStringLiteral("9,00,9,40,40, "));
        QVERIFY(settingsWindow()->timeBoxes[9][5]->isVisible());
        QList<QWidget*> tabOrder; // the boxes row by row, then the weekday buttons, as Tab walks them
        // The focus chain is a ring, so the walk never meets null. It keeps boxes and radio
        // buttons until it has 61: ten rows of six boxes, then the first weekday button.
        for (QWidget* w = settingsWindow()->timeBoxes[0][0]; tabOrder.size() < 61; w = w->nextInFocusChain())
            if (qobject_cast<QComboBox*>(w) || qobject_cast<QRadioButton*>(w))
                tabOrder << w;
        QCOMPARE(tabOrder.mid(0, 6), QList<QWidget*>(settingsWindow()->timeBoxes[0].begin(), settingsWindow()->timeBoxes[0].end()));
        // Nine full rows come before the last one, so it starts at index 9 * 6 = 54.
        QCOMPARE(tabOrder.mid(54, 6), QList<QWidget*>(settingsWindow()->timeBoxes[9].begin(), settingsWindow()->timeBoxes[9].end()));
        QCOMPARE(tabOrder[60], settingsWindow()->dayButtons[0]);
        // Goes back to the blank scheme, which the following cases edit.
        settingsWindow()->schemeList->setCurrentRow(0);
        settingsWindow()->schemeSelected();
        QCOMPARE(shownRow(1), QStringLiteral(" , , , , , "));
        settingsWindow()->hide();
    }

    void rowsNumberedWithAndWithoutZeroLesson()
    {
        QCOMPARE(settingsWindow()->lessonNumbers[0]->text(), QStringLiteral("1"));
        settingsWindow()->zeroLessonBox->setChecked(true);
        settingsWindow()->numberLessons();
        QCOMPARE(settingsWindow()->lessonNumbers[0]->text(), QStringLiteral("0"));
        QCOMPARE(settingsWindow()->lessonNumbers[9]->text(), QStringLiteral("9"));
        // Numbering from 1 is put back because the clipboard case expects its first lesson to be
        // 1.
        settingsWindow()->zeroLessonBox->setChecked(false);
        settingsWindow()->numberLessons();
    }

    void onlyTheChosenValuesAreEditable()
    {
        // Row 1 takes a typed start, while its end is computed. From row 2 on the start is
        // computed too, from the previous end and break, so only the length and the break stay
        // open.
        QVERIFY(settingsWindow()->timeBoxes[0][0]->isEnabled() && settingsWindow()->timeBoxes[0][1]->isEnabled());
        QVERIFY(!settingsWindow()->timeBoxes[0][2]->isEnabled() && !settingsWindow()->timeBoxes[0][3]->isEnabled());
        QVERIFY(!settingsWindow()->timeBoxes[1][0]->isEnabled() && settingsWindow()->timeBoxes[1][4]->isEnabled() && settingsWindow()->timeBoxes[9][5]->isEnabled());
    }

    void theChainFillsTheDay()
    {
        buildMonday();
        // 8:00 plus 45 minutes ends at 8:45, a break of 10 starts the next lesson at 8:55, and 45
        // more end it at 9:40.
        QCOMPARE(shownRow(1), QStringLiteral("8,00,8,45,45,10"));
        QCOMPARE(shownRow(2), QStringLiteral("8,55,9,40,45, "));
    }

    void daySwitchKeepsEditsInMemory()
    {
        buildMonday();
        showDay(3);
        // Wednesday was not edited, so blank boxes show that Monday's values did not stay behind
        // in the grid.
        QCOMPARE(shownRow(1), QStringLiteral(" , , , , , "));
        showDay(1);
        QCOMPARE(shownRow(2), QStringLiteral("8,55,9,40,45, "));
    }

    void copyingTuesdayOntoFridayOnlyInMemory()
    {
        const QByteArray fileBefore = program.folder.read(QStringLiteral("local/Новая.ini"));
        buildMonday();
        showDay(2);
        settingsWindow()->copyDayFrom(1); // Monday onto the shown Tuesday
        QCOMPARE(shownRow(1), QStringLiteral("8,00,8,45,45,10"));
        showDay(5);
        choose(1, 1, QStringLiteral("12"));
        // Tuesday's times exist only as an unsaved copy of Monday's, so Friday can get them only
        // from memory. The file comparison below confirms that nothing was written.
        settingsWindow()->copyDayFrom(2); // "вторник" onto Friday
        QCOMPARE(shownRow(2), QStringLiteral("8,55,9,40,45, "));
        QCOMPARE(program.folder.read(QStringLiteral("local/Новая.ini")), fileBefore);
    }

    void copyDayMenuNamesTheWeekdays()
    {
        QStringList names;
        for (const QAction* action : settingsWindow()->copyDayMenu->actions())
            names << action->text();
        // The order counts as well as the names: Monday comes first, as in the day numbers 1 to 7.
        QCOMPARE(names, QStringList({QStringLiteral("понедельник"), QStringLiteral("вторник"), QStringLiteral("среда"),
                                     QStringLiteral("четверг"), QStringLiteral("пятница"), QStringLiteral("суббота"),
                                     QStringLiteral("воскресенье")}));
    }

    void savingWritesTheWholeWeekAndRunsIt()
    {
        buildMonday();
        showDay(4);
        choose(1, 1, QStringLiteral("9")); // Thursday lacks its start minute: stored blank
        showDay(1);
        // Emptied so that the scheme name checked at the end can only come from the save.
        statusStrip->statusText->clear();
        settingsWindow()->saveScheme();
        QCOMPARE(messageWindow->messageText->text(), QStringLiteral("Данные сохранены"));
        const QByteArray file = program.folder.read(QStringLiteral("local/Новая.ini"));
        QCOMPARE(mondayGroupOfLine(file, 1), QStringLiteral("8:00:8:45:45:10"));
        QCOMPARE(mondayGroupOfLine(file, 2), QStringLiteral("8:55:9:40:45: "));
        const QList<QByteArray> lines = file.split('\n');
        // Thursday is day 4, so its fields begin at (4 - 1) * 6 = 18. The chosen hour 9 is not
        // kept without its minute.
        QCOMPARE(lines[0].split(':')[18], QByteArray(" ")); // Thursday's start hour
        QVERIFY(lines[9].startsWith(" : : : : ::"));
        // The tenth lesson's break is stored as an empty field, not as a space, which leaves one
        // "::" for each of the seven days.
        QCOMPARE(lines[9].count("::"), 7);
        QCOMPARE(bellEngine->schemeInForceNumber(), 1);
        QCOMPARE(bellEngine->runningScheme()[0][0], QStringLiteral("8:00"));
        // The saved scheme is in force and its status painted at once.
        QCOMPARE(statusStrip->statusText->text().section(QStringLiteral("\r\n"), 0, 0), QStringLiteral("Новая"));
    }

    void aFailedSaveKeepsTheBoxes()
    {
        settingsWindow()->schemeList->setCurrentRow(1);
        settingsWindow()->schemeSelected();
        showDay(1);
        // Shortens the lesson from 40 to 30 minutes, so its end moves from 9:40 to 9:30. This
        // unsaved edit must outlive the failed save.
        choose(1, 5, QStringLiteral("30"));
        // The scheme's file cannot be replaced: a folder stands in its place.
        QFile::remove(program.folder.path(u"local/Другая.ini"));
        QDir().mkdir(program.folder.path(u"local/Другая.ini"));
        settingsWindow()->saveScheme();
        QVERIFY(messageWindow->messageText->text().startsWith(u"Не удалось сохранить расписание"));
        QCOMPARE(shownRow(1), QStringLiteral("9,00,9,30,30, "));
        // The folder has to go, or later cases could not write the scheme's file again.
        QDir().rmdir(program.folder.path(u"local/Другая.ini"));
    }

    void handMadeFileIsRecomputedWhenTheDayIsShownForEditing()
    {
        // The stored end 7:07 and the second lesson's 1:1 contradict the start and the lengths.
        // Only 8:00, 45, 10 and 40 count: 8:45, then 8:55, then 9:35.
        program.folder.write(QStringLiteral("local/Другая.ini"),
                             schemeFile({sameEveryDay(QStringLiteral("8:00:7:07:45:10:")),
                                         sameEveryDay(QStringLiteral("1:1:1:1:40: :"))}));
        // The row may already be current from the case before, so schemeSelected is called
        // directly to load the rewritten file.
        settingsWindow()->schemeList->setCurrentRow(1);
        settingsWindow()->schemeSelected();
        settingsWindow()->userChangesBoxes = 1;
        settingsWindow()->showDay(1); // as opening the window does
        QCOMPARE(shownRow(1), QStringLiteral("8,00,8,45,45,10"));
        QCOMPARE(shownRow(2), QStringLiteral("8,55,9,35,40, "));
    }

    void dayTableOnTheClipboard()
    {
        settingsWindow()->schemeList->setCurrentRow(0);
        settingsWindow()->schemeSelected();
        buildMonday();
        settingsWindow()->copySchemeToClipboard();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        const QString html = QString::fromUtf8(data->data(QStringLiteral("text/html")));
        QVERIFY(html.contains(u"<tr><td>1</td><td>8:00</td><td>8:45</td><td>45</td><td>10</td></tr>"));
        // Ten lesson rows, blank ones included, and one row besides.
        QCOMPARE(html.count(u"<tr>"), 11);
        QVERIFY(!data->hasText());
        // "HTML Format" is the Windows clipboard's name for HTML, which carries a text header of
        // its own before the markup.
        const QByteArray block = data->data(QStringLiteral("HTML Format"));
        QVERIFY(block.startsWith("Version:0.9\r\n"));
        // The length is given because the literal holds a zero byte: 8 characters of the tag, 2 of
        // the line end and the zero make 11. Without it the array would stop before the zero.
        QVERIFY(block.endsWith(QByteArray("</table>\r\n\0", 11)));
    }

    void savingAfterMovingTheHighlightWritesTheShownScheme_data()
    {
        QTest::addColumn<bool>("byKeyboard");
        QTest::addRow("right button") << false;
        QTest::addRow("arrow key") << true;
    }

    // "Новая" shown and edited, then "Другая" highlighted: "Сохранить" once wrote the times of
    // "Новая" into the file of "Другая". The highlighted scheme is now the one shown and saved.
    void savingAfterMovingTheHighlightWritesTheShownScheme()
    {
        QFETCH(bool, byKeyboard);
        const QByteArray other = schemeFile({sameEveryDay(QStringLiteral("9:00:9:40:40: :"))});
        // Restores the plain 9:00 to 9:40 file, since an earlier case left hand-made times in it.
        program.folder.write(QStringLiteral("local/Другая.ini"), other);
        const QByteArray firstBefore = program.folder.read(QStringLiteral("local/Новая.ini"));
        QListWidget* list = settingsWindow()->schemeList;
        showSchemesPage();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, itemCentre(0));
        buildMonday();
        // The changes to "Новая" are dropped when asked.
        QTimer::singleShot(0, settingsWindow()->noButton, [] { settingsWindow()->noButton->click(); });
        // The answer must already be queued here, because the question comes up while the key or
        // mouse event is handled.
        if (byKeyboard)
            QTest::keyClick(list, Qt::Key_Down);
        else
            QTest::mouseClick(list->viewport(), Qt::RightButton, {}, itemCentre(1));
        QCOMPARE(list->currentRow(), 1);
        QCOMPARE(shownRow(1), QStringLiteral("9,00,9,40,40, "));
        settingsWindow()->saveScheme();
        // The save must reach only the highlighted scheme's file and leave this one byte for byte
        // as it was.
        QCOMPARE(program.folder.read(QStringLiteral("local/Новая.ini")), firstBefore);
        QCOMPARE(mondayGroupOfLine(program.folder.read(QStringLiteral("local/Другая.ini")), 1),
                 QStringLiteral("9:00:9:40:40: "));
        settingsWindow()->hide();
    }

    // The list's menu acts on the scheme the right button pointed at, which the editor then shows.
    void theMenuMovesTheSchemeItShows()
    {
        QListWidget* list = settingsWindow()->schemeList;
        showSchemesPage();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, itemCentre(0));
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, itemCentre(1));
        // The second of two schemes can move up but has nowhere to go down.
        QVERIFY(settingsWindow()->moveUpAction->isEnabled());
        QVERIFY(!settingsWindow()->moveDownAction->isEnabled());
        settingsWindow()->moveUpAction->trigger();
        QCOMPARE(list->item(0)->text(), QStringLiteral("Другая"));
        // The highlight and the boxes follow the moved scheme to its new row, so a later save
        // still concerns the same scheme.
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(shownRow(1), QStringLiteral("9,00,9,40,40, "));
        // Moving it back also restores the list order the cases rely on.
        settingsWindow()->moveDownAction->trigger();
        QCOMPARE(list->item(1)->text(), QStringLiteral("Другая"));
        QCOMPARE(list->currentRow(), 1);
        settingsWindow()->hide();
    }
};

QTEST_MAIN(TestSchemeEditorWindow)
#include "test_scheme_editor_window.moc"
