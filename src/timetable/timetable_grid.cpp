// The timetable grid of the timetable window: its cells' texts and looks, their layout, and the
// teacher filter.
#include "timetable/timetable_window.h"
#include "timetable/grid_capacity.h"
#include "ui/readable_colour.h"
#include "ui/screen.h"

#include <QLayout>

#include <QComboBox>
#include <QScrollBar>

namespace {
const QColor kWhite(0xFFFFFFFF);
const QColor kBlue(0xFF0061B0);
const QColor kRoomText(0xFF4B4B4B);
const QColor kHighlight(0xFF008000);
const QString kNoTeacher = QStringLiteral("(не выбран)");
// The window's room around the grid's columns and rows: its bar, gaps and margins.
constexpr int kColumnsAllowance = 45;
constexpr int kBarAllowance = 33;
constexpr int kRowsAllowance = 85;

const CellLook kHeading{kBlue, kWhite, kWhite, {}};
const CellLook kPainted{kHighlight, kWhite, kWhite, {}};

// Lesson numbers and lessons are the desktop's text on its base, as in any table, light or dark;
// a lesson's room in a softer grey as far as it still reads there.
CellLook plainLook(const QPalette& palette, bool lessonNumber = false)
{
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    return {base, text, lessonNumber ? text : readableOn(kRoomText, base, text), {}};
}

void paint(CellLook& look, const CellLook& as)
{
    look.fill = as.fill;
    look.subjectColour = as.subjectColour;
    look.roomColour = as.roomColour;
}
} // namespace

void TimetableWindow::setColumnWidth(int width)
{
    columnWidth_ = width;
    layOutColumns();
}

bool TimetableWindow::recordCapacity(int classesNeeded, int lessonsNeeded)
{
    const CapacityGrowth growth = capacityGrowth(capacity_, classesNeeded, lessonsNeeded);
    if (growth.addColumns) {
        capacity_.classes = growth.after.classes;
        if (!storeSetting(Cells::classCapacity, QString::number(capacity_.classes)))
            return false;
    }
    if (growth.addRows) {
        capacity_.lessons = growth.after.lessons;
        if (!storeSetting(Cells::lessonCapacity, QString::number(capacity_.lessons)))
            return false;
    }
    return true;
}

void TimetableWindow::fillCells(const Timetable& timetable)
{
    gridCells.reset(timetable.lessons + 1, timetable.classes + 1);
    const CellLook plain = plainLook(palette());
    gridCells.texts[0][0] = QStringLiteral("№");
    gridCells.looks[0][0] = kHeading;
    for (int c = 1; c <= timetable.classes; ++c) {
        gridCells.texts[0][size_t(c)] = timetable.classNames[c - 1];
        gridCells.looks[0][size_t(c)] = kHeading;
    }
    for (int l = 1; l <= timetable.lessons; ++l) {
        std::vector<CellLook>& looks = gridCells.looks[size_t(l)];
        gridCells.texts[size_t(l)][0] = QString::number(l);
        looks[0] = plainLook(palette(), true);
        for (int c = 1; c <= timetable.classes; ++c) {
            const TimetableCell& cell = timetable.cell(l, c);
            gridCells.texts[size_t(l)][size_t(c)] = cell.subject;
            gridCells.rooms[size_t(l)][size_t(c)] = cell.room;
            gridCells.teacherKeys[size_t(l)][size_t(c)] = cell.teacherKey;
            looks[size_t(c)] = plain;
            if (!cell.teacherKey.isEmpty())
                looks[size_t(c)].hint = cell.hint;
        }
    }
    // A new timetable is seen from its first lesson and first class.
    timetableGrid->horizontalScrollBar()->setValue(0);
    timetableGrid->verticalScrollBar()->setValue(0);
    timetableGrid->gridChanged();
}

void TimetableWindow::layOutColumns()
{
    // The window is as wide as its columns and never narrower than its bar (its layout's minimum).
    layout()->activate();
    fitIntoScreen(this, QSize(shownClasses * columnWidth() + kColumnsAllowance, height()), false);
    timetableGrid->setColumnWidth(columnWidth());
}

QSize TimetableWindow::timetableSize() const
{
    return {shownClasses * columnWidth() + kColumnsAllowance,
            kBarAllowance + shownLessons * TimetableGrid::kRowHeight + kRowsAllowance};
}

void TimetableWindow::clearHighlight()
{
    const CellLook plain = plainLook(palette());
    for (int l = 1; l <= shownLessons; ++l)
        for (int c = 1; c <= shownClasses; ++c)
            paint(gridCells.looks[size_t(l)][size_t(c)], plain);
    timetableGrid->viewport()->update();
}

void TimetableWindow::paintTeacher(const QString& name)
{
    for (int l = 1; l <= shownLessons; ++l)
        for (int c = 1; c <= shownClasses; ++c)
            if (keyHoldsTeacher(gridCells.teacherKeys[size_t(l)][size_t(c)], name))
                paint(gridCells.looks[size_t(l)][size_t(c)], kPainted);
    timetableGrid->viewport()->update();
}

void TimetableWindow::teacherChosen()
{
    if (!userChangesTeacher)
        return;
    clearHighlight();
    if (teacherFilter->currentIndex() > 0)
        paintTeacher(teacherFilter->currentText());
}

void TimetableWindow::gridCellClicked()
{
    clearHighlight();
    userChangesTeacher = false;
    teacherFilter->setCurrentIndex(0);
    userChangesTeacher = true;
}

void TimetableWindow::clearTeacherList()
{
    userChangesTeacher = false;
    teacherFilter->clear();
    teacherFilter->addItem(kNoTeacher);
    userChangesTeacher = true;
}

void TimetableWindow::fillTeacherList(const QStringList& teachers)
{
    userChangesTeacher = false;
    teacherFilter->addItems(teachers); // sorted, each name once
    teacherFilter->setCurrentIndex(0);
    userChangesTeacher = true;
}
