// The timetable grid of the timetable window: its cells, their layout, and the teacher filter.
#include "app/shared_state.h"
#include "timetable/form2.h"
#include "timetable/grid_capacity.h"
#include "ui/fitting_label.h"
#include "ui/screen.h"

#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {
const QColor kWhite(0xFFFFFFFF);
const QColor kBlack(0xFF000000);
const QColor kBlue(0xFF0061B0);
const QColor kHeaderBorder(0xFF9E9E9E);
const QColor kRoomText(0xFF4B4B4B);
const QColor kHighlight(0xFF008000);
const QString kNoTeacher = QStringLiteral("(не выбран)");

constexpr int kMargin = 5;
constexpr int kNumberColumnWidth = 25;
constexpr int kHeaderHeight = 18;
constexpr int kSubjectHeight = 18;
constexpr int kRowHeight = 36;

void setTextColour(QLabel* label, QColor colour)
{
    if (label->palette().color(QPalette::WindowText) == colour)
        return;
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

// A cell text: plain, centred, on one line, with a font of its own rather than the theme's.
QLabel* cellLabel(QLabel* label, const QFont& font, QColor colour)
{
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setFont(font);
    setTextColour(label, colour);
    return label;
}

QFont cellFont(bool bold, int pixelSize = 0)
{
    QFont font;
    font.setBold(bold);
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    return font;
}

// A narrow cell may shorten its subject: the tool tip names it whole above the teachers.
void showSubjectInHint(TRectangle* cell, const QString& subject)
{
    if (subject.trimmed().isEmpty())
        return;
    const QString shown = cell->hint().isEmpty() ? subject : subject + u'\n' + cell->hint();
    cell->setToolTip(Qt::convertFromPlainText(shown, Qt::WhiteSpaceNoWrap));
}

void paintCell(TRectangle* cell, QLabel* subject, QLabel* room, QColor fill, QColor subjectColour, QColor roomColour)
{
    cell->setFill(fill);
    setTextColour(subject, subjectColour);
    setTextColour(room, roomColour);
}
} // namespace

void TRasp::resize(int rows, int columns)
{
    const auto fit = [rows, columns](auto& table) {
        table.resize(size_t(rows));
        for (auto& row : table)
            row.resize(size_t(columns));
    };
    fit(rct);
    fit(ur);
    fit(kab);
    fit(uch);
}

void TForm2::setColumnWidth(int width)
{
    columnWidth_ = width;
    ShirColon();
}

void TForm2::buildTimetableGrid()
{
    kart = 0;
    napr_kart = 1;
    // A damaged settings cell must not make a negative or an enormous grid.
    klass = std::clamp(klass, 0, kMaxTimetableClasses);
    max_ur = std::clamp(max_ur, 0, kMaxTimetableLessons);
    rasp.resize(max_ur + 1, klass + 1);
    for (int i = 0; i <= max_ur; ++i)
        for (int j = 0; j <= klass; ++j)
            YachRaskCreate(i, j);
}

void TForm2::YachRaskCreate(int i, int j)
{
    const int w = columnWidth();
    h = kRowHeight;
    auto* cell = new TRectangle(gridCanvas_);
    rasp.rct[i][j] = cell;
    cell->setFill(kWhite);
    cell->setStroke(kBlue);
    const bool body = i > 0 && j > 0;
    cell->setTakesMouse(body);
    if (i == 0) {
        cell->setFill(kBlue);
        cell->setStroke(kHeaderBorder);
    }
    if (j == 0) {
        const TRectangle* above = i > 0 ? rasp.rct[i - 1][0] : nullptr;
        cell->setGeometry(kMargin, above ? above->y() + above->height() - 1 : kMargin, kNumberColumnWidth,
                          i == 0 ? kHeaderHeight : h);
    } else if (i == 0) {
        const TRectangle* left = rasp.rct[0][j - 1];
        cell->setGeometry(left->x() + left->width() - 1, kMargin, w, kHeaderHeight);
    } else {
        cell->setGeometry(rasp.rct[0][j]->x(), rasp.rct[i][0]->y(), w, h);
        connect(cell, &TRectangle::clicked, this, &TForm2::RaspRctClick);
    }

    auto* layout = new QVBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (body) {
        rasp.ur[i][j] = cellLabel(new FittingLabel(cell), cellFont(false, 13), kBlack);
        rasp.ur[i][j]->setFixedHeight(kSubjectHeight);
        rasp.kab[i][j] = cellLabel(new FittingLabel(cell), cellFont(false, 11), kRoomText);
        layout->addWidget(rasp.ur[i][j]);
        layout->addWidget(rasp.kab[i][j], 1);
    } else {
        rasp.ur[i][j] = cellLabel(new FittingLabel(cell), cellFont(true), i == 0 ? kWhite : kBlack);
        rasp.ur[i][j]->setText(i == 0 && j == 0 ? QStringLiteral("№") : j == 0 ? QString::number(i) : QString());
        layout->addWidget(rasp.ur[i][j]);
    }
    rasp.uch[i][j].clear();
    cell->show();
}

bool TForm2::growGrid(int classesNeeded, int lessonsNeeded)
{
    const CapacityGrowth growth = capacityGrowth({klass, max_ur}, classesNeeded, lessonsNeeded);
    if (growth.addColumns) {
        rasp.resize(max_ur + 1, growth.after.classes + 1);
        for (int i = 0; i <= max_ur; ++i)
            for (int j = klass + 1; j <= growth.after.classes; ++j)
                YachRaskCreate(i, j);
        klass = growth.after.classes;
        if (!storeSetting(Cells::classCapacity, QString::number(klass)))
            return false;
    }
    if (growth.addRows) {
        rasp.resize(growth.after.lessons + 1, klass + 1);
        for (int i = max_ur + 1; i <= growth.after.lessons; ++i)
            for (int j = 0; j <= klass; ++j)
                YachRaskCreate(i, j);
        max_ur = growth.after.lessons;
        if (!storeSetting(Cells::lessonCapacity, QString::number(max_ur)))
            return false;
    }
    return true;
}

void TForm2::resetCells()
{
    for (int i = 0; i <= max_ur; ++i)
        for (int j = 0; j <= klass; ++j) {
            TRectangle* cell = rasp.rct[i][j];
            const bool used = i <= kol_ur && j <= kol_klas;
            cell->setVisible(used);
            if (!used)
                continue;
            cell->setHint({});
            if (i == 0)
                continue; // the header keeps its colours
            cell->setFill(kWhite);
            setTextColour(rasp.ur[i][j], kBlack);
            if (j > 0)
                setTextColour(rasp.kab[i][j], kRoomText);
        }
}

void TForm2::fillCells(const Timetable& timetable)
{
    for (int c = 1; c <= timetable.classes; ++c)
        rasp.ur[0][c]->setText(timetable.classNames[c - 1]);
    for (int l = 1; l <= timetable.lessons; ++l)
        for (int c = 1; c <= timetable.classes; ++c) {
            const TimetableCell& cell = timetable.cell(l, c);
            rasp.ur[l][c]->setText(cell.subject);
            rasp.kab[l][c]->setText(cell.room);
            rasp.uch[l][c] = cell.teacherKey;
            if (!cell.teacherKey.isEmpty())
                rasp.rct[l][c]->setHint(cell.hint);
            showSubjectInHint(rasp.rct[l][c], cell.subject);
        }
}

void TForm2::ShirColon()
{
    const int w = columnWidth();
    fitIntoScreen(this, QSize(std::max(kol_klas * w + 45, barWidth()), height()), false);
    // Hidden columns too, so that a later file with more classes finds them in place. The header
    // row goes first: the body cells take their X from it.
    for (size_t i = 0; i < rasp.rct.size(); ++i)
        for (size_t j = 1; j < rasp.rct[i].size(); ++j) {
            TRectangle* cell = rasp.rct[i][j];
            const TRectangle* left = rasp.rct[0][j - 1];
            const int x = i == 0 ? left->x() + left->width() - 1 : rasp.rct[0][j]->x();
            cell->setGeometry(x, cell->y(), w, cell->height());
        }
    fitGridCanvas();
}

void TForm2::fitGridCanvas()
{
    const QRect used = gridCanvas_->childrenRect();
    gridCanvas_->resize(used.right() + 1 + kMargin, used.bottom() + 1 + kMargin);
}

void TForm2::SbrosVidelen()
{
    for (int l = 1; l <= kol_ur; ++l)
        for (int c = 1; c <= kol_klas; ++c)
            paintCell(rasp.rct[l][c], rasp.ur[l][c], rasp.kab[l][c], kWhite, kBlack, kRoomText);
}

void TForm2::paintTeacher(const QString& name)
{
    for (int l = 1; l <= kol_ur; ++l)
        for (int c = 1; c <= kol_klas; ++c)
            if (keyHoldsTeacher(rasp.uch[l][c], name))
                paintCell(rasp.rct[l][c], rasp.ur[l][c], rasp.kab[l][c], kHighlight, kWhite, kWhite);
}

void TForm2::ComboBox1Change()
{
    if (combo_vibor != 1)
        return;
    SbrosVidelen();
    if (ComboBox1->currentIndex() > 0)
        paintTeacher(ComboBox1->currentText());
}

void TForm2::RaspRctClick()
{
    SbrosVidelen();
    combo_vibor = 0;
    ComboBox1->setCurrentIndex(0);
    combo_vibor = 1;
}

void TForm2::clearTeacherList()
{
    combo_vibor = 0;
    ComboBox1->clear();
    ComboBox1->addItem(kNoTeacher);
    combo_vibor = 1;
}

void TForm2::fillTeacherList(const QStringList& teachers)
{
    combo_vibor = 0;
    ComboBox1->addItems(teachers); // sorted, each name once
    ComboBox1->setCurrentIndex(0);
    combo_vibor = 1;
}
