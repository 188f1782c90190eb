// The timetable grid of the timetable window: its cells' texts and looks, their layout, and the
// teacher filter.
#include "app/shared_state.h"
#include "timetable/form2.h"
#include "timetable/grid_capacity.h"
#include "ui/screen.h"

#include <QComboBox>
#include <QScrollBar>

namespace {
const QColor kWhite(0xFFFFFFFF);
const QColor kBlack(0xFF000000);
const QColor kBlue(0xFF0061B0);
const QColor kRoomText(0xFF4B4B4B);
const QColor kHighlight(0xFF008000);
const QString kNoTeacher = QStringLiteral("(не выбран)");

const CellLook kHeading{kBlue, kWhite, kWhite, {}};
const CellLook kLessonNumber{kWhite, kBlack, kBlack, {}};
const CellLook kPlain{kWhite, kBlack, kRoomText, {}};
const CellLook kPainted{kHighlight, kWhite, kWhite, {}};

void paint(CellLook& look, const CellLook& as)
{
    look.fill = as.fill;
    look.subjectColour = as.subjectColour;
    look.roomColour = as.roomColour;
}
} // namespace

void TForm2::setColumnWidth(int width)
{
    columnWidth_ = width;
    ShirColon();
}

bool TForm2::recordCapacity(int classesNeeded, int lessonsNeeded)
{
    const CapacityGrowth growth = capacityGrowth({klass, max_ur}, classesNeeded, lessonsNeeded);
    if (growth.addColumns) {
        klass = growth.after.classes;
        if (!storeSetting(Cells::classCapacity, QString::number(klass)))
            return false;
    }
    if (growth.addRows) {
        max_ur = growth.after.lessons;
        if (!storeSetting(Cells::lessonCapacity, QString::number(max_ur)))
            return false;
    }
    return true;
}

void TForm2::fillCells(const Timetable& timetable)
{
    rasp.reset(timetable.lessons + 1, timetable.classes + 1);
    rasp.ur[0][0] = QStringLiteral("№");
    rasp.rct[0][0] = kHeading;
    for (int c = 1; c <= timetable.classes; ++c) {
        rasp.ur[0][size_t(c)] = timetable.classNames[c - 1];
        rasp.rct[0][size_t(c)] = kHeading;
    }
    for (int l = 1; l <= timetable.lessons; ++l) {
        std::vector<CellLook>& looks = rasp.rct[size_t(l)];
        rasp.ur[size_t(l)][0] = QString::number(l);
        looks[0] = kLessonNumber;
        for (int c = 1; c <= timetable.classes; ++c) {
            const TimetableCell& cell = timetable.cell(l, c);
            rasp.ur[size_t(l)][size_t(c)] = cell.subject;
            rasp.kab[size_t(l)][size_t(c)] = cell.room;
            rasp.uch[size_t(l)][size_t(c)] = cell.teacherKey;
            looks[size_t(c)] = kPlain;
            if (!cell.teacherKey.isEmpty())
                looks[size_t(c)].hint = cell.hint;
        }
    }
    // A new timetable is seen from its first lesson and first class.
    ScrollBox1->horizontalScrollBar()->setValue(0);
    ScrollBox1->verticalScrollBar()->setValue(0);
    ScrollBox1->gridChanged();
}

void TForm2::ShirColon()
{
    const int w = columnWidth();
    fitIntoScreen(this, QSize(std::max(kol_klas * w + 45, barWidth()), height()), false);
    ScrollBox1->setColumnWidth(w);
}

void TForm2::SbrosVidelen()
{
    for (int l = 1; l <= kol_ur; ++l)
        for (int c = 1; c <= kol_klas; ++c)
            paint(rasp.rct[size_t(l)][size_t(c)], kPlain);
    ScrollBox1->viewport()->update();
}

void TForm2::paintTeacher(const QString& name)
{
    for (int l = 1; l <= kol_ur; ++l)
        for (int c = 1; c <= kol_klas; ++c)
            if (keyHoldsTeacher(rasp.uch[size_t(l)][size_t(c)], name))
                paint(rasp.rct[size_t(l)][size_t(c)], kPainted);
    ScrollBox1->viewport()->update();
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
