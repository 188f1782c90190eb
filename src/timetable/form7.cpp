/*
 * Shows one row per lesson with the rooms free in it, in a window that stays on top and is sized
 * to its content. freeRoomsWindow() makes the window when there is none, and showFreeRooms() fills
 * the grid from a finished FreeRoomsTable, then fits the window around it. Two small classes paint
 * the column headers and the lesson numbers. Closing the window while it is visible brings Form2
 * back.
 */
#include "timetable/form7.h"

#include "ui/screen.h"

#include "timetable/form2.h"
#include "timetable/free_rooms.h"
#include "ui/hidden_window.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>

TForm7* Form7 = nullptr;

TForm7* freeRoomsWindow()
{
    // The constructor stores the new window in Form7 itself, so nothing is assigned here and the
    // pointer returned is set.
    if (!Form7)
        releaseWhenHidden(new TForm7);
    return Form7;
}

namespace {
const QColor kHeaderFill(0xFF0061B0);
const QColor kWhite(0xFFFFFFFF);
const QColor kBlack(0xFF000000);
constexpr int kFontSize = 12;
constexpr int kHeaderTextIndent = 4;
constexpr int kCellPadding = 6;

// Column headers: white text on the blue of all table headers, with white lines between them.
class FreeRoomsHeader : public QHeaderView {
public:
    explicit FreeRoomsHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void paintSection(QPainter* p, const QRect& rect, int logicalIndex) const override
    {
        // The sections share one painter, so the pen and font set here must be undone before the
        // next section is drawn.
        p->save();
        p->fillRect(rect, kHeaderFill);
        p->setPen(QPen(kWhite, 1));
        p->drawLine(rect.bottomLeft(), rect.bottomRight());
        p->drawLine(rect.topRight(), rect.bottomRight());
        QFont font = p->font();
        font.setPixelSize(kFontSize);
        p->setFont(font);
        const QString text = model()->headerData(logicalIndex, orientation()).toString();
        p->drawText(rect.adjusted(kHeaderTextIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    text);
        p->restore();
    }
};

// The lesson numbers: drawn over the grid's own text, bold and centred, cut off when too long.
class LessonNumberDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(p, option, index);
        // The two adjustments add up to 3 off the left, 1 off the top, 1 off the right and 2 off
        // the bottom: a 64 by 30 cell leaves 60 by 27. The fill covers the text already drawn but
        // spares the grid lines.
        const QRect inner = option.rect.adjusted(1, 0, 1, -1).adjusted(2, 1, -2, -1);
        p->save();
        p->fillRect(inner, option.palette.base());
        QFont font(QStringLiteral("Times New Roman"));
        font.setBold(true);
        font.setPixelSize(kFontSize);
        p->setFont(font);
        p->setPen(kBlack);
        p->setClipRect(inner);
        p->drawText(inner, Qt::AlignCenter | Qt::TextSingleLine, index.data().toString());
        p->restore();
    }
};
} // namespace

TForm7::TForm7(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      StringGrid3(new QTableWidget(0, 2, this))
{
    Form7 = this;
    setWindowTitle(QStringLiteral("Свободные кабинеты"));
    StringGrid3->setHorizontalHeader(new FreeRoomsHeader(StringGrid3));
    StringGrid3->setHorizontalHeaderLabels({QStringLiteral("Урок"), QStringLiteral("Кабинеты")});
    StringGrid3->verticalHeader()->hide();
    StringGrid3->setShowGrid(true);
    StringGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid3->setWordWrap(false);
    // The table does not take ownership of a delegate, so the grid is also made its parent and
    // deletes it.
    StringGrid3->setItemDelegateForColumn(0, new LessonNumberDelegate(StringGrid3));
    // Column widths are kept by the header, so they are set only after the header has been
    // replaced.
    StringGrid3->setColumnWidth(0, kLessonColumnWidth);
    StringGrid3->setColumnWidth(1, 781);
    resize(846, 245);
    centre();
    keepFrameInScreen(this);
}

void TForm7::showFreeRooms(const FreeRoomsTable& table)
{
    // Filling again is fine: surplus rows are dropped here, and setItem() deletes the item it
    // replaces.
    StringGrid3->setRowCount(int(table.rows.size()));
    for (int row = 0; row < StringGrid3->rowCount(); ++row) {
        auto* number = new QTableWidgetItem(QString::number(row + 1));
        number->setTextAlignment(Qt::AlignCenter);
        StringGrid3->setItem(row, 0, number);
        StringGrid3->setItem(row, 1, new QTableWidgetItem(table.rows[row]));
    }
    // Measured in the grid's own font: the rooms column holds its longest list, the window every lesson.
    int longest = 0;
    for (const QString& rooms : table.rows)
        longest = std::max(longest, StringGrid3->fontMetrics().horizontalAdvance(rooms));
    // The table's width is an estimate from character counts, so the measured text can only widen
    // it: with an estimate of 110, a list 120 pixels long gives 132, and one 90 long keeps 110.
    const int roomsWidth = std::max(table.roomsColumnWidth, longest + 2 * kCellPadding);
    StringGrid3->setColumnWidth(1, roomsWidth);
    const int frame = 2 * StringGrid3->frameWidth();
    // The vertical header is hidden, yet its default section size still gives the height of a row.
    const int rowsHeight = StringGrid3->horizontalHeader()->height() + StringGrid3->rowCount() * StringGrid3->verticalHeader()->defaultSectionSize();
    const int scrollBar = StringGrid3->horizontalScrollBar()->sizeHint().height();
    // Room for a scroll bar is added both ways. The height asked for is at least the present one,
    // so a shorter timetable does not shrink the window.
    fitIntoScreen(this,
                  QSize(kLessonColumnWidth + roomsWidth + frame + scrollBar,
                        std::max(height(), rowsHeight + frame + scrollBar)),
                  true);
}

void TForm7::centre() { fitIntoScreen(this, size(), true); }

// There is no layout, so the grid fills the window only because it is resized here.
void TForm7::resizeEvent(QResizeEvent*) { StringGrid3->setGeometry(rect()); }

void TForm7::FormClose()
{
    // Hiding also makes isVisible() false, so a later close event does not show Form2 again.
    Form2->show();
    hide();
}

void TForm7::closeEvent(QCloseEvent* event)
{
    // The timetable window closes this one also while it is hidden; only a shown one hands back.
    if (isVisible())
        FormClose();
    event->accept();
}
