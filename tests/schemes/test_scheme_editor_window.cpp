#include "app/form6.h"
#include "app/shared_state.h"
#include "bells/form1.h"
#include "settings/form3.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QRadioButton>
#include <QTest>

#include "support/program_folder.h"
#include "support/running_program.h"

namespace {
// What the user does: choose an item in a box of row `row` (1-based), column `column` (1-based).
void choose(int row, int column, const QString& text)
{
    QComboBox* box = comb[row - 1][column - 1];
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
}

QString shownRow(int row)
{
    QStringList values;
    for (QComboBox* box : comb[row - 1])
        values << box->currentText();
    return values.join(u',');
}

QPoint itemCentre(int row)
{
    return Form3->sListView2->visualItemRect(Form3->sListView2->item(row)).center();
}

QString mondayGroupOfLine(const QByteArray& file, int line)
{
    return QString::fromLatin1(file.split('\n')[line - 1]).section(u':', 0, 5);
}
} // namespace

class TestSchemeEditorWindow : public QObject {
    Q_OBJECT
    RunningProgram program;

    // As the user does: the weekday's button, which other actions (copying a day) also read.
    void showDay(int day) { denradbut[day - 1]->click(); }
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
    void initTestCase()
    {
        program.writeList({QStringLiteral("Новая"), QStringLiteral("Другая")});
        program.folder.write(QStringLiteral("local/Новая.ini"), schemeFile({}));
        program.folder.write(QStringLiteral("local/Другая.ini"), schemeFile({sameEveryDay(QStringLiteral("9:00:9:40:40: :"))}));
        program.start();
    }

    // A start makes no box of the grid; the first show makes them with the values loaded before.
    void theBoxesShowWhatWasLoadedBeforeTheFirstShow()
    {
        QVERIFY(!comb[0][0]);
        Form3->sListView2->setCurrentRow(1);
        Form3->show();
        QCOMPARE(Form3->sListView2->currentItem()->text(), QStringLiteral("Другая"));
        QCOMPARE(shownRow(1), QStringLiteral("9,00,9,40,40, "));
        QVERIFY(comb[9][5]->isVisible());
        QList<QWidget*> tabOrder; // the boxes row by row, then the weekday buttons, as Tab walks them
        for (QWidget* w = comb[0][0]; tabOrder.size() < 61; w = w->nextInFocusChain())
            if (qobject_cast<QComboBox*>(w) || qobject_cast<QRadioButton*>(w))
                tabOrder << w;
        QCOMPARE(tabOrder.mid(0, 6), QList<QWidget*>(comb[0].begin(), comb[0].end()));
        QCOMPARE(tabOrder.mid(54, 6), QList<QWidget*>(comb[9].begin(), comb[9].end()));
        QCOMPARE(tabOrder[60], denradbut[0]);
        Form3->sListView2->setCurrentRow(0);
        Form3->ListView2Click();
        QCOMPARE(shownRow(1), QStringLiteral(" , , , , , "));
        Form3->hide();
    }

    void rowsNumberedWithAndWithoutZeroLesson()
    {
        QCOMPARE(Form3->labnom[0]->text(), QStringLiteral("1"));
        nul_ur = 1;
        Form3->Pereschet_num_ur();
        QCOMPARE(Form3->labnom[0]->text(), QStringLiteral("0"));
        QCOMPARE(Form3->labnom[9]->text(), QStringLiteral("9"));
        nul_ur = 0;
        Form3->Pereschet_num_ur();
    }

    void onlyTheChosenValuesAreEditable()
    {
        QVERIFY(comb[0][0]->isEnabled() && comb[0][1]->isEnabled());
        QVERIFY(!comb[0][2]->isEnabled() && !comb[0][3]->isEnabled());
        QVERIFY(!comb[1][0]->isEnabled() && comb[1][4]->isEnabled() && comb[9][5]->isEnabled());
    }

    void theChainFillsTheDay()
    {
        buildMonday();
        QCOMPARE(shownRow(1), QStringLiteral("8,00,8,45,45,10"));
        QCOMPARE(shownRow(2), QStringLiteral("8,55,9,40,45, "));
    }

    void daySwitchKeepsEditsInMemory()
    {
        buildMonday();
        showDay(3);
        QCOMPARE(shownRow(1), QStringLiteral(" , , , , , "));
        showDay(1);
        QCOMPARE(shownRow(2), QStringLiteral("8,55,9,40,45, "));
    }

    void copyingTuesdayOntoFridayOnlyInMemory()
    {
        const QByteArray fileBefore = program.folder.read(QStringLiteral("local/Новая.ini"));
        buildMonday();
        showDay(2);
        Form3->MenuItem1Click(1); // Monday onto the shown Tuesday
        QCOMPARE(shownRow(1), QStringLiteral("8,00,8,45,45,10"));
        showDay(5);
        choose(1, 1, QStringLiteral("12"));
        Form3->MenuItem1Click(2); // "вторник" onto Friday
        QCOMPARE(shownRow(2), QStringLiteral("8,55,9,40,45, "));
        QCOMPARE(program.folder.read(QStringLiteral("local/Новая.ini")), fileBefore);
    }

    void savingWritesTheWholeWeekAndRunsIt()
    {
        buildMonday();
        showDay(4);
        choose(1, 1, QStringLiteral("9")); // Thursday lacks its start minute: stored blank
        showDay(1);
        Form1->Label1->clear();
        Form3->Rectangle9Click();
        QCOMPARE(Form6->Label1->text(), QStringLiteral("Данные сохранены"));
        const QByteArray file = program.folder.read(QStringLiteral("local/Новая.ini"));
        QCOMPARE(mondayGroupOfLine(file, 1), QStringLiteral("8:00:8:45:45:10"));
        QCOMPARE(mondayGroupOfLine(file, 2), QStringLiteral("8:55:9:40:45: "));
        const QList<QByteArray> lines = file.split('\n');
        QCOMPARE(lines[0].split(':')[18], QByteArray(" ")); // Thursday's start hour
        QVERIFY(lines[9].startsWith(" : : : : ::"));
        QCOMPARE(lines[9].count("::"), 7);
        QCOMPARE(shem_num, 1);
        QCOMPARE(zvon[0][0], QStringLiteral("8:00"));
        // The saved scheme is in force and its status painted at once.
        QCOMPARE(Form1->Label1->text().section(QStringLiteral("\r\n"), 0, 0), QStringLiteral("Новая"));
    }

    void aFailedSaveKeepsTheBoxes()
    {
        Form3->sListView2->setCurrentRow(1);
        Form3->ListView2Click();
        showDay(1);
        choose(1, 5, QStringLiteral("30"));
        // The scheme's file cannot be replaced: a folder stands in its place.
        QFile::remove(program.folder.path(u"local/Другая.ini"));
        QDir().mkdir(program.folder.path(u"local/Другая.ini"));
        Form3->Rectangle9Click();
        QVERIFY(Form6->Label1->text().startsWith(u"Не удалось сохранить расписание"));
        QCOMPARE(shownRow(1), QStringLiteral("9,00,9,30,30, "));
        QDir().rmdir(program.folder.path(u"local/Другая.ini"));
    }

    void handMadeFileIsRecomputedWhenTheDayIsShownForEditing()
    {
        program.folder.write(QStringLiteral("local/Другая.ini"),
                             schemeFile({sameEveryDay(QStringLiteral("8:00:7:07:45:10:")),
                                         sameEveryDay(QStringLiteral("1:1:1:1:40: :"))}));
        Form3->sListView2->setCurrentRow(1);
        Form3->ListView2Click();
        combo_vibor = 1;
        Form3->LoadDen(1); // as opening the window does
        QCOMPARE(shownRow(1), QStringLiteral("8,00,8,45,45,10"));
        QCOMPARE(shownRow(2), QStringLiteral("8,55,9,35,40, "));
    }

    void dayTableOnTheClipboard()
    {
        Form3->sListView2->setCurrentRow(0);
        Form3->ListView2Click();
        buildMonday();
        Form3->Image9Click();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        const QString html = QString::fromUtf8(data->data(QStringLiteral("text/html")));
        QVERIFY(html.contains(u"<tr><td>1</td><td>8:00</td><td>8:45</td><td>45</td><td>10</td></tr>"));
        QCOMPARE(html.count(u"<tr>"), 11);
        QVERIFY(!data->hasText());
        const QByteArray block = data->data(QStringLiteral("HTML Format"));
        QVERIFY(block.startsWith("Version:0.9\r\n"));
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
        program.folder.write(QStringLiteral("local/Другая.ini"), other);
        const QByteArray firstBefore = program.folder.read(QStringLiteral("local/Новая.ini"));
        QListWidget* list = Form3->sListView2;
        Form3->show();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, itemCentre(0));
        buildMonday();
        if (byKeyboard)
            QTest::keyClick(list, Qt::Key_Down);
        else
            QTest::mouseClick(list->viewport(), Qt::RightButton, {}, itemCentre(1));
        QCOMPARE(list->currentRow(), 1);
        QCOMPARE(shownRow(1), QStringLiteral("9,00,9,40,40, "));
        Form3->Rectangle9Click();
        QCOMPARE(program.folder.read(QStringLiteral("local/Новая.ini")), firstBefore);
        QCOMPARE(mondayGroupOfLine(program.folder.read(QStringLiteral("local/Другая.ini")), 1),
                 QStringLiteral("9:00:9:40:40: "));
        Form3->hide();
    }

    // The list's menu acts on the scheme the right button pointed at, which the editor then shows.
    void theMenuMovesTheSchemeItShows()
    {
        QListWidget* list = Form3->sListView2;
        Form3->show();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, itemCentre(0));
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, itemCentre(1));
        QVERIFY(Form3->MenuItem8->isEnabled());
        QVERIFY(!Form3->MenuItem9->isEnabled());
        Form3->MenuItem8->trigger();
        QCOMPARE(list->item(0)->text(), QStringLiteral("Другая"));
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(shownRow(1), QStringLiteral("9,00,9,40,40, "));
        Form3->MenuItem9->trigger();
        QCOMPARE(list->item(1)->text(), QStringLiteral("Другая"));
        QCOMPARE(list->currentRow(), 1);
        Form3->hide();
    }
};

QTEST_MAIN(TestSchemeEditorWindow)
#include "test_scheme_editor_window.moc"
