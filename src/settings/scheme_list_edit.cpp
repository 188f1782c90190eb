// Adding, deleting, moving and selecting the schemes of the local list.
#include "messages/message_window.h"
#include "bells/bell_engine.h"
#include "schemes/scheme_list_file.h"
#include "settings/settings_window.h"
#include "ui/clickable_image.h"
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
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

bool SettingsWindow::saveLocalList()
{
    SchemeListFile list = bellEngine->listTexts();
    applyListDefaults(list);
    bellEngine->setListTexts(list);
    for (int i = 0; i < schemeList->count(); ++i)
        list.names << schemeList->item(i)->text();
    const auto error = writeFileAtomically(bellEngine->schemeFolder() + u"/spisok.ini", encodeLocalText(schemeListText(list)));
    if (error) {
        showMessage(u"Не удалось сохранить список расписаний:\r\n" + *error);
        return false;
    }
    bellEngine->setSchemeNames(list.names);
    return true;
}

void SettingsWindow::addScheme()
{
    const QString name = newSchemeEdit->text();
    if (schemeList->count() >= kMaxSchemes) {
        showMessage(QStringLiteral("Количество распианий должно быть не более 10"));
        return;
    }
    if (name.isEmpty())
        return;
    if (!schemeList->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty()) {
        showMessage(QStringLiteral("Такой расписание уже существует"));
        return;
    }
    if (const QString problem = schemeNameProblem(name); !problem.isEmpty()) {
        showMessage(problem);
        return;
    }
    // The scheme's file first: a list entry without a file would name nothing.
    if (!createScheme(name))
        return;
    schemeList->addItem(name);
    schemeList->setCurrentRow(schemeList->count() - 1);
    if (!saveLocalList()) {
        delete schemeList->takeItem(schemeList->count() - 1);
        return;
    }
    schemeSelected();
    newSchemeEdit->clear();
    newSchemeEdit->setFocus();
    editorArea->setEnabled(true);
    enableTimeBoxes();
}

void SettingsWindow::deleteScheme()
{
    const QListWidgetItem* selected = schemeList->currentItem();
    if (!selected)
        return;
    const QString name = selected->text();
    if (ask(u"Вы действительно хотите удалить расписание звонков\r\n" + name + u"?") != u"Да")
        return;
    // The list first and then the file: a kill in between leaves a file no list names, never a
    // listed scheme without its file. A list that cannot be stored keeps the scheme whole.
    const int position = schemeList->row(selected);
    QListWidgetItem* item = schemeList->takeItem(position);
    if (!saveLocalList()) {
        schemeList->insertItem(position, item);
        schemeList->setCurrentRow(position);
        return;
    }
    delete item;
    QFile::remove(bellEngine->schemeFilePath(name));
    bellEngine->stopTick();
    if (schemeList->count() == 0) {
        editorArea->setEnabled(false);
        emit schemeListEmptied();
    }
    for (auto& row : editedScheme)
        row.fill(QString());
    blankAllBoxes();
    if (schemeList->count() == 0)
        return;
    schemeList->setCurrentRow(0);
    bellEngine->setSchemeInForceNumber(bellEngine->schemeToRun(0) + 1);
    schemeSelected();
    putSchemeInForce(schemeList->item(bellEngine->schemeInForceNumber() - 1)->text());
}

void SettingsWindow::moveScheme(int tag)
{
    const int k = schemeList->currentRow();
    const int target = k + tag;
    if (k < 0 || target < 0 || target >= schemeList->count())
        return;
    QListWidgetItem* item = schemeList->takeItem(k);
    schemeList->insertItem(target, item);
    schemeList->setCurrentRow(target);
    saveLocalList();
    schemeSelected();
    enableTimeBoxes();
}

void SettingsWindow::schemeSelected()
{
    const int row = schemeList->currentRow();
    if (row < 0) {
        shownScheme.clear();
        return;
    }
    shownScheme = schemeList->item(row)->text();
    schemeEdited = false; // read anew from its file
    moveUpAction->setEnabled(row > 0);
    moveDownAction->setEnabled(row < schemeList->count() - 1);
    userChangesBoxes = 0;
    dayButtons[shownDay() - 1]->setChecked(true);
    showScheme(shownScheme);
    showDay(shownDay());
    userChangesBoxes = 1;
}

QString SettingsWindow::ask(const QString& s, const QStringList& answers)
{
    const QList<QPushButton*> buttons{yesButton, noButton, cancelButton};
    for (int i = 0; i < buttons.size(); ++i) {
        buttons[i]->setText(answers.value(i));
        buttons[i]->setVisible(i < answers.size());
    }
    questionText->setText(s);
    // Sized by its text, within the window, in its middle.
    questionFrame->setMaximumWidth(std::max(questionFrame->minimumSizeHint().width(), width() - 20));
    questionFrame->adjustSize();
    questionFrame->move((width() - questionFrame->width()) / 2, (height() - questionFrame->height()) / 2);
    questionFrame->show();
    questionFrame->raise();
    lastAnswer.clear();
    const QPointer<QWidget> focused = focusWidget();
    page_->setEnabled(false);
    yesButton->setFocus();
    QEventLoop loop;
    connect(this, &SettingsWindow::dialogAnswered, &loop, &QEventLoop::quit);
    if (lastAnswer.isEmpty())
        loop.exec();
    questionFrame->hide();
    page_->setEnabled(true);
    if (focused)
        focused->setFocus(); // where the user was before the question
    return lastAnswer;
}

QString SettingsWindow::lastAnswerOffered() const
{
    return (cancelButton->isVisibleTo(questionFrame) ? cancelButton : noButton)->text();
}

void SettingsWindow::answerDialog(const QString& answer)
{
    lastAnswer = answer;
    emit dialogAnswered();
}

// Read-only times are text: the ones the program works out, and all of a scheme that cannot be
// edited. Their boxes stay, disabled and hidden, and keep the values.
void SettingsWindow::enableTimeBoxes()
{
    const bool editable = bellEngine->localSource() && schemeList->count() > 0;
    for (int i = 0; i < kGridRows; ++i)
        for (int k = 0; k < kGridColumns; ++k) {
            const bool computed = k == 2 || k == 3 || (i > 0 && k < 2);
            if (!timeBoxes[i][k]) // made at the window's first show, which asks again
                continue;
            const bool chosen = editable && !computed;
            timeBoxes[i][k]->setEnabled(chosen);
            timeBoxes[i][k]->setVisible(chosen);
            timeTexts[i][k]->setVisible(!chosen);
        }
}

void SettingsWindow::enableLocalTools(bool local)
{
    for (QWidget* tool : std::initializer_list<QWidget*>{newSchemeEdit, copyDayButton, addButton, saveButton})
        tool->setEnabled(local);
    copyDayButton->setVisible(local);
    listMenu->setEnabled(local); // the server's list has no context menu
}
