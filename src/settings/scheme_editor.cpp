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
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>

namespace {
constexpr int kBoxWidth = 50;
constexpr int kBoxHeight = 22;
constexpr int kBandBottom = 56;
// The weekday buttons stand closer than designed, so that Sunday's clears "Сохранить".
constexpr int kDaySpacing = 45;
constexpr qint64 kMaxSchemeFileSize = 64 * 1024;

int rowTop(int i) { return kBandBottom + 20 + (kBoxHeight + 5) * i; }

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

void SettingsWindow::buildEditor()
{
    gridHeader = new QWidget(editorArea);
    gridHeader->setGeometry(0, 18, 400, kBandBottom - 18);
    const struct {
        const char16_t* top;
        const char16_t* bottom;
    } headers[] = {{u"Начало", u"час."}, {u"", u"мин."}, {u"Окончание", u"час."},
                   {u"", u"мин."},      {u"Длит.", u""}, {u"Перемена", u""}};
    const auto header = [this](const char16_t* text, int x, int y, int width) {
        if (*text) // an empty header leaves its place to the one on its left
            (new QLabel(QString::fromUtf16(text), gridHeader))->setGeometry(x, y, width, 16);
    };
    for (int k = 0; k < kGridColumns; ++k) {
        const int x = (kBoxWidth + 10) * (k + 1) - 30;
        const bool spansTwo = k + 1 < kGridColumns && !*headers[k + 1].top;
        const bool last = k == kGridColumns - 1;
        header(headers[k].top, x, 2, spansTwo ? 110 : last ? gridHeader->width() - x : kBoxWidth);
        header(headers[k].bottom, x, 19, kBoxWidth);
    }
    for (int i = 0; i < kGridRows; ++i) {
        lessonNumbers[i] = new QLabel(editorArea);
        lessonNumbers[i]->setGeometry(8, rowTop(i) + 5, 20, 14);
        lessonNumbers[i]->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    }
    const int buttonsTop = rowTop(kGridRows - 1) + 5 + 30;
    for (int d = 1; d <= kWeekdays; ++d) {
        auto* button = new QRadioButton(editorArea);
        button->setGeometry(30 + kDaySpacing * (d - 1), buttonsTop, 20, 20);
        button->setToolTip(QString::number(d));
        connect(button, &QRadioButton::clicked, this, [this, d] { dayClicked(d); });
        dayButtons[d - 1] = button;
        dayLabels[d - 1] = new QLabel(QString::fromUtf16(kDayShort[d - 1]), editorArea);
        dayLabels[d - 1]->setGeometry(30 + kDaySpacing * (d - 1), buttonsTop + 20, 24, 16);
    }
    copyDayButton = new ClickableImage(editorArea);
    copyDayButton->setPixmap(copyDayPixmap());
    copyDayButton->setGeometry(400, rowTop(0), 32, 32);
    copyDayButton->setToolTip(QStringLiteral("Копировать расписание за ..."));
    connect(copyDayButton, &ClickableImage::clicked, this, &SettingsWindow::openCopyDayMenu);
    copyDayMenu = new QMenu(this);
    for (int d = 1; d <= kWeekdays; ++d)
        copyDayMenu->addAction(QString::fromUtf16(kDayCopy[d - 1]), this, [this, d] { copyDayFrom(d); });
    clipboardButton = new ClickableImage(editorArea);
    clipboardButton->setPixmap(clipboardPixmap());
    clipboardButton->setGeometry(400, rowTop(0) + 40, 32, 32);
    clipboardButton->setToolTip(QStringLiteral("Копировать в буфер обмена"));
    connect(clipboardButton, &ClickableImage::clicked, this, &SettingsWindow::copySchemeToClipboard);
    saveButton = new QPushButton(QStringLiteral("Сохранить"), editorArea);
    saveButton->setGeometry(330, buttonsTop - 4, 100, 28);
    connect(saveButton, &QPushButton::clicked, this, &SettingsWindow::saveScheme);
    blankAllBoxes();
}

// The sixty boxes cost a start more than the rest of the window together, on a day the window may
// stay closed: until its first show the grid is only its values, which the boxes then show.
void SettingsWindow::buildGridBoxes()
{
    // The ten boxes of a column show one list: one model each column instead of one each box.
    QStringListModel* columnModels[kGridColumns];
    for (int k = 0; k < kGridColumns; ++k)
        columnModels[k] = new QStringListModel(columnItems(k), this);
    ProgramChange guard(userChangesBoxes, userChangesBoxes);
    // Made last, the boxes would come last when Tab walks the window: they keep their place before
    // the weekday buttons, after the control that Tab reaches before them.
    QWidget* before = dayButtons[0]->previousInFocusChain();
    while (!(before->focusPolicy() & Qt::TabFocus))
        before = before->previousInFocusChain();
    for (int i = 0; i < kGridRows; ++i)
        for (int k = 0; k < kGridColumns; ++k) {
            auto* box = new QComboBox(editorArea);
            box->setGeometry((kBoxWidth + 10) * (k + 1) - 30, rowTop(i), kBoxWidth, kBoxHeight);
            box->setModel(columnModels[k]);
            selectText(box, grid_[i][k]);
            timeBoxes[i][k] = box;
            connect(box, &QComboBox::currentIndexChanged, this, [this, box, i, k] {
                grid_[i][k] = box->currentText();
                timeBoxChanged();
            });
            QWidget::setTabOrder(before, box);
            before = box;
            box->show();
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
    const QPoint at = mapToGlobal(QPoint(0, 0)) + schemeArea->pos() + editorArea->pos() + copyDayButton->pos();
    copyDayMenu->popup(at + QPoint(10, -140));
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
