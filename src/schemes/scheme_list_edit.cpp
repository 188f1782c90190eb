// Adding, deleting, moving and selecting the schemes of the local list.
#include "app/form6.h"
#include "app/shared_state.h"
#include "bells/bell_engine.h"
#include "bells/form1.h"
#include "schemes/scheme_list_file.h"
#include "settings/form3.h"
#include "ui/atomic_file.h"
#include "ui/code_page.h"
#include "ui/second_timer.h"

#include <QAction>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

bool TForm3::SaveSpisokLocal()
{
    SchemeListFile list{zakonch1, zakonch2, zakonch3, zakonch4, {}};
    // Empty texts get their defaults and are copied back, so the values in memory agree with what
    // is written.
    applyListDefaults(list);
    zakonch1 = list.zakonch1;
    zakonch2 = list.zakonch2;
    zakonch3 = list.zakonch3;
    zakonch4 = list.zakonch4;
    for (int i = 0; i < sListView2->count(); ++i)
        list.names << sListView2->item(i)->text();
    const auto error = writeFileAtomically(schemeFolder() + u"/spisok.ini", encodeLocalText(schemeListText(list)));
    if (error) {
        showMessage(u"Не удалось сохранить список расписаний:\r\n" + *error);
        return false;
    }
    // The engine learns the names only once they are stored. On failure it keeps its old list, and
    // Image4Click and E1Click use the false result to undo their change.
    bellEngine->setSchemeNames(list.names);
    return true;
}

void TForm3::Image4Click()
{
    const QString name = sEdit6->text();
    // parseSchemeList reads no more than kMaxSchemes name lines, so a further entry would be lost
    // at the next read.
    if (sListView2->count() >= kMaxSchemes) {
        showMessage(QStringLiteral("Количество распианий должно быть не более 10"));
        return;
    }
    if (name.isEmpty())
        return;
    // This must come before CreateNewShema, which would overwrite the existing scheme's file with
    // a blank one.
    if (!sListView2->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty()) {
        showMessage(QStringLiteral("Такой расписание уже существует"));
        return;
    }
    if (const QString problem = schemeNameProblem(name); !problem.isEmpty()) {
        showMessage(problem);
        return;
    }
    // The scheme's file first: a list entry without a file would name nothing.
    if (!CreateNewShema(name))
        return;
    sListView2->addItem(name);
    sListView2->setCurrentRow(sListView2->count() - 1);
    if (!SaveSpisokLocal()) {
        // takeItem hands the item over to the caller, so it has to be deleted here.
        delete sListView2->takeItem(sListView2->count() - 1);
        return;
    }
    // Loads the new scheme into the editor, which needs its file to exist already.
    ListView2Click();
    sEdit6->clear();
    sEdit6->setFocus();
    sGroupBox6->setEnabled(true);
    ComboEnabl();
}

void TForm3::E1Click()
{
    const QListWidgetItem* selected = sListView2->currentItem();
    if (!selected)
        return;
    const QString name = selected->text();
    // Dial returns only after an answer; any answer but "Да" keeps the scheme.
    if (Dial(u"Вы действительно хотите удалить расписание звонков\r\n" + name + u"?") != u"Да")
        return;
    // The list first and then the file: a kill in between leaves a file no list names, never a
    // listed scheme without its file. A list that cannot be stored keeps the scheme whole.
    const int position = sListView2->row(selected);
    // The item is taken out but not yet deleted, so that a failed save can put the same one back
    // in its place.
    QListWidgetItem* item = sListView2->takeItem(position);
    if (!SaveSpisokLocal()) {
        sListView2->insertItem(position, item);
        sListView2->setCurrentRow(position);
        return;
    }
    delete item;
    QFile::remove(schemeFilePath(name));
    bellEngine->stopTick();
    if (sListView2->count() == 0) {
        sGroupBox6->setEnabled(false);
        Form1->hideArrows();
        Form1->Label1->hide();
    }
    for (auto& row : shema)
        row.fill(QString());
    blankAllBoxes();
    if (sListView2->count() == 0)
        return;
    sListView2->setCurrentRow(0);
    // Deleting shifts the rows, so the number is worked out anew. schemeToRun counts from 0 and
    // shem_num from 1: row 2 is kept as 3 and read back as item(2). The editor shows the first
    // scheme even when the bells run by another.
    shem_num = bellEngine->schemeToRun(0) + 1;
    ListView2Click();
    putSchemeInForce(sListView2->item(shem_num - 1)->text());
}

void TForm3::MenuItem8Click(int tag)
{
    const int k = sListView2->currentRow();
    // The tag is the number of rows to move, negative for up. In A, B, C, row 0 with tag 1 is
    // taken out and put back at 1, giving B, A, C; row 2 with tag 1 would reach 3 and is ignored.
    const int target = k + tag;
    if (k < 0 || target < 0 || target >= sListView2->count())
        return;
    QListWidgetItem* item = sListView2->takeItem(k);
    sListView2->insertItem(target, item);
    sListView2->setCurrentRow(target);
    SaveSpisokLocal();
    ListView2Click();
    ComboEnabl();
}

void TForm3::ListView2Click()
{
    const int row = sListView2->currentRow();
    if (row < 0) {
        // With no name here, Rectangle9Click saves nothing.
        shownScheme.clear();
        return;
    }
    shownScheme = sListView2->item(row)->text();
    MenuItem8->setEnabled(row > 0);
    MenuItem9->setEnabled(row < sListView2->count() - 1);
    // At 0, sCombChange returns at once, so the stored day appears as it is in the file. At the
    // end it goes back to 1, so that the user's own changes are recalculated.
    combo_vibor = 0;
    // setChecked does not emit clicked, so DenClick does not run; it would store the grid still
    // shown, that of the former scheme, into shema.
    denradbut[shownDay() - 1]->setChecked(true);
    LoadShema(shownScheme);
    LoadDen(shownDay());
    combo_vibor = 1;
}

// Shows a question inside the window and waits in a nested event loop, so timers and other events
// go on meanwhile. The two group boxes are disabled until the answer comes.
QString TForm3::Dial(const QString& s)
{
    Rct_soobDlg->move((width() - Rct_soobDlg->width()) / 2, (height() - Rct_soobDlg->height()) / 2);
    Rct_soobDlg->show();
    Rct_soobDlg->raise();
    resDial.clear();
    sGroupBox2->setEnabled(false);
    sGroupBox5->setEnabled(false);
    LabelSoob1->setText(s);
    ButtonSoob1->setFocus();
    QEventLoop loop;
    connect(this, &TForm3::dialogAnswered, &loop, &QEventLoop::quit);
    // A quit before exec has no effect, so an answer that is already there must skip the loop or
    // it would wait on.
    if (resDial.isEmpty())
        loop.exec();
    Rct_soobDlg->hide();
    sGroupBox2->setEnabled(true);
    sGroupBox5->setEnabled(true);
    return resDial;
}

void TForm3::answerDialog(const QString& answer)
{
    // The answer is stored before the signal, because Dial returns it as soon as the loop ends.
    resDial = answer;
    emit dialogAnswered();
}

void TForm3::ComboEnabl()
{
    const bool editable = Switch == 1 && sListView2->count() > 0;
    for (int i = 0; i < kGridRows; ++i)
        for (int k = 0; k < kGridColumns; ++k) {
            // Ends, and starts below the first row, come from recalculateDay, so the user may not
            // set them: row 0 leaves columns 0, 1, 4 and 5 open, row 3 only 4 and 5.
            const bool computed = k == 2 || k == 3 || (i > 0 && k < 2);
            if (comb[i][k]) // made at the window's first show, which asks again
                comb[i][k]->setEnabled(editable && !computed);
        }
}

void TForm3::enableLocalTools(bool local)
{
    // The grid's boxes are not among these; ComboEnabl sets them from Switch.
    for (QWidget* tool : std::initializer_list<QWidget*>{sEdit6, Image8, Image4, Rectangle9})
        tool->setEnabled(local);
    Image8->setVisible(local);
    PopupMenu3->setEnabled(local); // the server's list has no context menu
}
