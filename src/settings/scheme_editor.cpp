// The scheme editor: the time grid of one weekday of the scheme selected in the list.
#include "messages/message_window.h"
#include "bells/bell_engine.h"
#include "status_strip/status_strip.h"
#include "schemes/editor_images.h"
#include "settings/settings_window.h"
#include "ui/atomic_file.h"
#include "ui/clickable_image.h"
#include "ui/code_page.h"
#include "ui/regular_file.h"
#include "ui/second_timer.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>

namespace {
constexpr qint64 kMaxSchemeFileSize = 64 * 1024;
constexpr int kFirstRow = 2; // below the two header rows
constexpr int kToolsColumn = kGridColumns + 1;

// Program changes of the boxes must not run the recalculation: `flag` is 0 while they run, and
// `after` once they are done.
class ProgramChange {
public:
    explicit ProgramChange(int& flag, int after = 1) : flag_(flag), after_(after) { flag_ = 0; }
    ~ProgramChange() { flag_ = after_; }

private:
    int& flag_;
    int after_;
};

void selectText(QComboBox* box, const QString& text)
{
    const int index = box->findText(text, Qt::MatchExactly);
    if (index >= 0)
        box->setCurrentIndex(index);
}

const char16_t* const kDayShort[] = {u"пн", u"вт", u"ср", u"чт", u"пт", u"сб", u"вс"};
const char16_t* const kDayCopy[] = {u"понедельник", u"вторник", u"среда", u"четверг",
                                     u"пятница",     u"суббота", u"воскресенье"};
} // namespace

// The grid: the lesson numbers, a header over each column, the boxes of the ten lessons (made at the
// first show), the copy images beside them, and the weekdays with "Сохранить" below.
void SettingsWindow::buildEditor()
{
    auto* grid = new QGridLayout(editorArea);
    const struct {
        const char16_t* text;
        int row, column, columns;
    } headers[] = {{u"Начало", 0, 1, 2},    {u"час.", 1, 1, 1}, {u"мин.", 1, 2, 1},  {u"Окончание", 0, 3, 2},
                   {u"час.", 1, 3, 1},      {u"мин.", 1, 4, 1}, {u"Длит.", 0, 5, 1}, {u"Перемена", 0, 6, 1}};
    for (const auto& h : headers)
        grid->addWidget(new QLabel(QString::fromUtf16(h.text)), h.row, h.column, 1, h.columns);
    for (int i = 0; i < kGridRows; ++i) {
        lessonNumbers[i] = new QLabel;
        grid->addWidget(lessonNumbers[i], kFirstRow + i, 0);
    }
    auto* tools = new QVBoxLayout;
    grid->addLayout(tools, kFirstRow, kToolsColumn, kGridRows, 1);
    grid->setColumnStretch(kToolsColumn + 1, 1); // room to spare goes to the right of the grid
    copyDayButton = new ClickableImage;
    copyDayButton->setPixmap(copyDayPixmap());
    copyDayButton->setToolTip(QStringLiteral("Копировать расписание за ..."));
    tools->addWidget(copyDayButton);
    connect(copyDayButton, &ClickableImage::clicked, this, &SettingsWindow::openCopyDayMenu);
    copyDayMenu = new QMenu(this);
    for (int d = 1; d <= kWeekdays; ++d)
        copyDayMenu->addAction(QString::fromUtf16(kDayCopy[d - 1]), this, [this, d] { copyDayFrom(d); });
    clipboardButton = new ClickableImage;
    clipboardButton->setPixmap(clipboardPixmap());
    clipboardButton->setToolTip(QStringLiteral("Копировать в буфер обмена"));
    tools->addWidget(clipboardButton);
    tools->addStretch();
    connect(clipboardButton, &ClickableImage::clicked, this, &SettingsWindow::copySchemeToClipboard);

    auto* days = new QHBoxLayout;
    grid->addLayout(days, kFirstRow + kGridRows, 0, 1, kToolsColumn + 1);
    for (int d = 1; d <= kWeekdays; ++d) {
        auto* button = new QRadioButton(QString::fromUtf16(kDayShort[d - 1]));
        button->setToolTip(QString::number(d));
        connect(button, &QRadioButton::clicked, this, [this, d] { dayClicked(d); });
        dayButtons[d - 1] = button;
        days->addWidget(button);
    }
    days->addStretch();
    saveButton = new QPushButton(QStringLiteral("Сохранить"));
    days->addWidget(saveButton);
    connect(saveButton, &QPushButton::clicked, this, &SettingsWindow::saveScheme);
    blankAllBoxes();
}

// The sixty boxes cost a start more than the rest of the window together, on a day the window may
// stay closed: until its first show the grid is only its values, which the boxes then show.
void SettingsWindow::buildGridBoxes()
{
    if (timeBoxes[0][0])
        return;
    auto* grid = static_cast<QGridLayout*>(editorArea->layout());
    // The ten boxes of a column show one list: one model each column instead of one each box.
    QStringListModel* columnModels[kGridColumns];
    for (int k = 0; k < kGridColumns; ++k)
        columnModels[k] = new QStringListModel(columnItems(k), this);
    ProgramChange guard(userChangesBoxes, userChangesBoxes);
    // Made last, the boxes would come last when Tab walks the window: they keep their place before
    // the copy images, after the control that Tab reaches before them.
    QWidget* before = copyDayButton->previousInFocusChain();
    while (!(before->focusPolicy() & Qt::TabFocus))
        before = before->previousInFocusChain();
    for (int i = 0; i < kGridRows; ++i)
        for (int k = 0; k < kGridColumns; ++k) {
            auto* box = new QComboBox;
            auto* text = new QLabel;
            // A box made read-only keeps its place: its value stands there as text.
            QSizePolicy policy = box->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            box->setSizePolicy(policy);
            text->setAlignment(Qt::AlignCenter);
            grid->addWidget(box, kFirstRow + i, k + 1);
            grid->addWidget(text, kFirstRow + i, k + 1);
            box->setModel(columnModels[k]);
            connect(box, &QComboBox::currentIndexChanged, this, [this, box, text, i, k] {
                grid_[i][k] = box->currentText();
                text->setText(box->currentText());
                if (userChangesBoxes == 1)
                    schemeEdited = true;
                timeBoxChanged();
            });
            selectText(box, grid_[i][k]);
            text->setText(box->currentText());
            timeBoxes[i][k] = box;
            timeTexts[i][k] = text;
            QWidget::setTabOrder(before, box);
            before = box;
        }
    enableTimeBoxes();
}

void SettingsWindow::blankAllBoxes()
{
    ProgramChange guard(userChangesBoxes);
    DayGrid blank;
    for (auto& row : blank)
        row.fill(blankValue());
    showGrid(blank);
}

int SettingsWindow::shownDay() const
{
    const int day = todayNumber->text().toInt();
    return day >= 1 && day <= kWeekdays ? day : 1;
}

DayGrid SettingsWindow::shownGrid() const { return grid_; }

// A value that is no item of its column leaves the box as it was, as choosing it in the box would.
void SettingsWindow::showGrid(const DayGrid& grid)
{
    for (int i = 0; i < kGridRows; ++i)
        for (int k = 0; k < kGridColumns; ++k) {
            if (!isColumnItem(k, grid[i][k]))
                continue;
            grid_[i][k] = grid[i][k];
            if (timeBoxes[i][k])
                selectText(timeBoxes[i][k], grid[i][k]);
        }
}

void SettingsWindow::storeShownDay() { setDay(editedScheme, shownDay(), shownGrid()); }

void SettingsWindow::showScheme(const QString& name)
{
    if (const auto bytes = readRegularFile(bellEngine->schemeFilePath(name), kMaxSchemeFileSize))
        editedScheme = parseSchemeFields(schemeFileLines(*bytes));
}

bool SettingsWindow::createScheme(const QString& name)
{
    const auto error = writeFileAtomically(bellEngine->schemeFilePath(name), newSchemeFileBytes());
    if (error)
        showMessage(u"Не удалось создать файл расписания:\r\n" + *error);
    return !error;
}

// With userChangesBoxes at 1 the day is recalculated once it is shown, so a hand-made day gets its
// end times and later starts from its first start, durations and breaks.
void SettingsWindow::showDay(int day)
{
    {
        ProgramChange guard(userChangesBoxes, userChangesBoxes);
        showGrid(dayOf(editedScheme, day));
    }
    timeBoxChanged();
}

void SettingsWindow::dayClicked(int day)
{
    ProgramChange guard(userChangesBoxes);
    storeShownDay();
    todayNumber->setText(QString::number(day));
    showDay(day);
}

void SettingsWindow::openCopyDayMenu()
{
    copyDayMenu->popup(copyDayButton->mapToGlobal(QPoint(0, copyDayButton->height())));
}

void SettingsWindow::copyDayFrom(int sourceDay)
{
    int target = shownDay();
    for (int d = 1; d <= kWeekdays; ++d)
        if (dayButtons[d - 1]->isChecked())
            target = d;
    for (auto& row : editedScheme)
        for (int k = 0; k < kGridColumns; ++k)
            row[(target - 1) * kGridColumns + k] = row[(sourceDay - 1) * kGridColumns + k];
    schemeEdited = true;
    showDay(target);
}

void SettingsWindow::timeBoxChanged()
{
    if (userChangesBoxes != 1)
        return;
    ProgramChange guard(userChangesBoxes);
    showGrid(recalculateDay(shownGrid()));
}

void SettingsWindow::numberLessons()
{
    for (int i = 0; i < kLessons; ++i)
        if (lessonNumbers[i])
            lessonNumbers[i]->setText(QString::number(i + 1 - int(bellEngine->options().firstLessonIsZero)));
}

void SettingsWindow::saveScheme()
{
    if (shownScheme.isEmpty())
        return;
    const QString name = shownScheme;
    storeShownDay();
    SchemeFields fields = editedScheme;
    normaliseForSave(fields);
    // The boxes keep what the user chose when the write fails, so nothing typed is lost.
    if (const auto error = writeFileAtomically(bellEngine->schemeFilePath(name), schemeFileBytes(fields))) {
        showMessage(u"Не удалось сохранить расписание \"" + name + u"\":\r\n" + *error);
        return;
    }
    editedScheme = fields;
    bellEngine->setSchemeInForceNumber(bellEngine->schemeToRun(0) + 1);
    schemeSelected();
    putSchemeInForce(schemeList->item(bellEngine->schemeInForceNumber() - 1)->text());
    showMessage(QStringLiteral("Данные сохранены"));
}
