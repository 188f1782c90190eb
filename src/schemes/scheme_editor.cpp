// The scheme editor: the time grid of one weekday of the scheme selected in the list.
#include "app/form6.h"
#include "app/shared_state.h"
#include "bells/bell_engine.h"
#include "bells/form1.h"
#include "schemes/editor_images.h"
#include "settings/form3.h"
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

// Program changes of the boxes must not run the recalculation.
class ProgramChange {
public:
    explicit ProgramChange(int after = 1) : after_(after) { combo_vibor = 0; }
    ~ProgramChange() { combo_vibor = after_; }

private:
    int after_;
};

void selectText(QComboBox* box, const QString& text)
{
    const int index = box->findText(text, Qt::MatchExactly);
    if (index >= 0)
        box->setCurrentIndex(index);
}

const char16_t* const kDayShort[] = {u"пн", u"вт", u"ср", u"чт", u"пт", u"сб", u"вс"};
const char16_t* const kDayCopy[] = {u"понедельник", u"вторник", u"среда", u"черверг",
                                     u"пятница",     u"суббота", u"воскресенье"};
} // namespace

void TForm3::buildEditor()
{
    Rectangle16 = new QWidget(sGroupBox6);
    Rectangle16->setGeometry(0, 18, 400, kBandBottom - 18);
    const struct {
        const char16_t* top;
        const char16_t* bottom;
    } headers[] = {{u"Начало", u"час."}, {u"", u"мин."}, {u"Окончание", u"час."},
                   {u"", u"мин."},      {u"Длит.", u""}, {u"Перемена", u""}};
    const auto header = [this](const char16_t* text, int x, int y, int width) {
        if (*text) // an empty header leaves its place to the one on its left
            (new QLabel(QString::fromUtf16(text), Rectangle16))->setGeometry(x, y, width, 16);
    };
    for (int k = 0; k < kGridColumns; ++k) {
        const int x = (kBoxWidth + 10) * (k + 1) - 30;
        const bool spansTwo = k + 1 < kGridColumns && !*headers[k + 1].top;
        const bool last = k == kGridColumns - 1;
        header(headers[k].top, x, 2, spansTwo ? 110 : last ? Rectangle16->width() - x : kBoxWidth);
        header(headers[k].bottom, x, 19, kBoxWidth);
    }
    for (int i = 0; i < kGridRows; ++i) {
        labnom[i] = new QLabel(sGroupBox6);
        labnom[i]->setGeometry(8, rowTop(i) + 5, 20, 14);
        labnom[i]->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    }
    const int buttonsTop = rowTop(kGridRows - 1) + 5 + 30;
    for (int d = 1; d <= kWeekdays; ++d) {
        auto* button = new QRadioButton(sGroupBox6);
        button->setGeometry(30 + kDaySpacing * (d - 1), buttonsTop, 20, 20);
        button->setToolTip(QString::number(d));
        connect(button, &QRadioButton::clicked, this, [this, d] { DenClick(d); });
        denradbut[d - 1] = button;
        denradlab[d - 1] = new QLabel(QString::fromUtf16(kDayShort[d - 1]), sGroupBox6);
        denradlab[d - 1]->setGeometry(30 + kDaySpacing * (d - 1), buttonsTop + 20, 24, 16);
    }
    Image8 = new ClickableImage(sGroupBox6);
    Image8->setPixmap(copyDayPixmap());
    Image8->setGeometry(400, rowTop(0), 32, 32);
    Image8->setToolTip(QStringLiteral("Копировать расписание за ..."));
    connect(Image8, &ClickableImage::clicked, this, &TForm3::Image8Click);
    PopupMenu4 = new QMenu(this);
    for (int d = 1; d <= kWeekdays; ++d)
        PopupMenu4->addAction(QString::fromUtf16(kDayCopy[d - 1]), this, [this, d] { MenuItem1Click(d); });
    Image9 = new ClickableImage(sGroupBox6);
    Image9->setPixmap(clipboardPixmap());
    Image9->setGeometry(400, rowTop(0) + 40, 32, 32);
    Image9->setToolTip(QStringLiteral("Копировать в буфер обмена"));
    connect(Image9, &ClickableImage::clicked, this, &TForm3::Image9Click);
    Rectangle9 = new QPushButton(QStringLiteral("Сохранить"), sGroupBox6);
    Rectangle9->setGeometry(330, buttonsTop - 4, 100, 28);
    connect(Rectangle9, &QPushButton::clicked, this, &TForm3::Rectangle9Click);
    blankAllBoxes();
}

// The sixty boxes cost a start more than the rest of the window together, on a day the window may
// stay closed: until its first show the grid is only its values, which the boxes then show.
void TForm3::buildGridBoxes()
{
    // The ten boxes of a column show one list: one model each column instead of one each box.
    QStringListModel* columnModels[kGridColumns];
    for (int k = 0; k < kGridColumns; ++k)
        columnModels[k] = new QStringListModel(columnItems(k), this);
    ProgramChange guard(combo_vibor);
    // Made last, the boxes would come last when Tab walks the window: they keep their place before
    // the weekday buttons, after the control that Tab reaches before them.
    QWidget* before = denradbut[0]->previousInFocusChain();
    while (!(before->focusPolicy() & Qt::TabFocus))
        before = before->previousInFocusChain();
    for (int i = 0; i < kGridRows; ++i)
        for (int k = 0; k < kGridColumns; ++k) {
            auto* box = new QComboBox(sGroupBox6);
            box->setGeometry((kBoxWidth + 10) * (k + 1) - 30, rowTop(i), kBoxWidth, kBoxHeight);
            box->setModel(columnModels[k]);
            selectText(box, grid_[i][k]);
            comb[i][k] = box;
            connect(box, &QComboBox::currentIndexChanged, this, [this, box, i, k] {
                grid_[i][k] = box->currentText();
                sCombChange();
            });
            QWidget::setTabOrder(before, box);
            before = box;
            box->show();
        }
    ComboEnabl();
}

void TForm3::blankAllBoxes()
{
    ProgramChange guard;
    DayGrid blank;
    for (auto& row : blank)
        row.fill(blankValue());
    showGrid(blank);
}

int TForm3::shownDay() const
{
    const int day = Label1->text().toInt();
    return day >= 1 && day <= kWeekdays ? day : 1;
}

DayGrid TForm3::shownGrid() const { return grid_; }

// A value that is no item of its column leaves the box as it was, as choosing it in the box would.
void TForm3::showGrid(const DayGrid& grid)
{
    for (int i = 0; i < kGridRows; ++i)
        for (int k = 0; k < kGridColumns; ++k) {
            if (!isColumnItem(k, grid[i][k]))
                continue;
            grid_[i][k] = grid[i][k];
            if (comb[i][k])
                selectText(comb[i][k], grid[i][k]);
        }
}

void TForm3::storeShownDay() { setDay(shema, shownDay(), shownGrid()); }

void TForm3::LoadShema(const QString& name)
{
    if (const auto bytes = readRegularFile(schemeFilePath(name), kMaxSchemeFileSize))
        shema = parseSchemeFields(schemeFileLines(*bytes));
}

bool TForm3::CreateNewShema(const QString& name)
{
    const auto error = writeFileAtomically(schemeFilePath(name), newSchemeFileBytes());
    if (error)
        showMessage(u"Не удалось создать файл расписания:\r\n" + *error);
    return !error;
}

// With combo_vibor at 1 the day is recalculated once it is shown, so a hand-made day gets its
// end times and later starts from its first start, durations and breaks.
void TForm3::LoadDen(int day)
{
    {
        ProgramChange guard(combo_vibor);
        showGrid(dayOf(shema, day));
    }
    sCombChange();
}

void TForm3::DenClick(int day)
{
    ProgramChange guard;
    storeShownDay();
    Label1->setText(QString::number(day));
    LoadDen(day);
}

void TForm3::Image8Click()
{
    const QPoint at = mapToGlobal(QPoint(0, 0)) + sGroupBox5->pos() + sGroupBox6->pos() + Image8->pos();
    PopupMenu4->popup(at + QPoint(10, -140));
}

void TForm3::MenuItem1Click(int sourceDay)
{
    int target = shownDay();
    for (int d = 1; d <= kWeekdays; ++d)
        if (denradbut[d - 1]->isChecked())
            target = d;
    for (auto& row : shema)
        for (int k = 0; k < kGridColumns; ++k)
            row[(target - 1) * kGridColumns + k] = row[(sourceDay - 1) * kGridColumns + k];
    LoadDen(target);
}

void TForm3::sCombChange()
{
    if (combo_vibor != 1)
        return;
    ProgramChange guard;
    showGrid(recalculateDay(shownGrid()));
}

void TForm3::Pereschet_num_ur()
{
    for (int i = 0; i < kLessons; ++i)
        if (labnom[i])
            labnom[i]->setText(QString::number(i + 1 - nul_ur));
}

void TForm3::Rectangle9Click()
{
    if (shownScheme.isEmpty())
        return;
    const QString name = shownScheme;
    storeShownDay();
    SchemeFields fields = shema;
    normaliseForSave(fields);
    // The boxes keep what the user chose when the write fails, so nothing typed is lost.
    if (const auto error = writeFileAtomically(schemeFilePath(name), schemeFileBytes(fields))) {
        showMessage(u"Не удалось сохранить расписание \"" + name + u"\":\r\n" + *error);
        return;
    }
    shema = fields;
    shem_num = bellEngine->schemeToRun(0) + 1;
    ListView2Click();
    putSchemeInForce(sListView2->item(shem_num - 1)->text());
    showMessage(QStringLiteral("Данные сохранены"));
}
