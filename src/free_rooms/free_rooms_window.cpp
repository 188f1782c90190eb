#include "free_rooms/free_rooms_window.h"

#include "ui/screen.h"

#include "timetable/timetable_window.h"
#include "free_rooms/free_rooms.h"
#include "ui/escape_closes.h"
#include "ui/hidden_window.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>

FreeRoomsWindow* madeFreeRoomsWindow = nullptr;

FreeRoomsWindow* freeRoomsWindow()
{
    if (!madeFreeRoomsWindow)
        releaseWhenHidden(new FreeRoomsWindow);
    return madeFreeRoomsWindow;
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

FreeRoomsWindow::FreeRoomsWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      roomsGrid(new QTableWidget(0, 2, this))
{
    madeFreeRoomsWindow = this;
    setWindowTitle(QStringLiteral("Свободные кабинеты"));
    closeOnEscape(this);
    roomsGrid->setHorizontalHeader(new FreeRoomsHeader(roomsGrid));
    roomsGrid->setHorizontalHeaderLabels({QStringLiteral("Урок"), QStringLiteral("Кабинеты")});
    roomsGrid->verticalHeader()->hide();
    roomsGrid->setShowGrid(true);
    roomsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    roomsGrid->setWordWrap(false);
    roomsGrid->setItemDelegateForColumn(0, new LessonNumberDelegate(roomsGrid));
    roomsGrid->setColumnWidth(0, kLessonColumnWidth);
    roomsGrid->setColumnWidth(1, 781);
    resize(846, 245);
    centre();
    keepFrameInScreen(this);
}

void FreeRoomsWindow::showFreeRooms(const FreeRoomsTable& table)
{
    roomsGrid->setRowCount(int(table.rows.size()));
    for (int row = 0; row < roomsGrid->rowCount(); ++row) {
        auto* number = new QTableWidgetItem(QString::number(row + 1));
        number->setTextAlignment(Qt::AlignCenter);
        roomsGrid->setItem(row, 0, number);
        roomsGrid->setItem(row, 1, new QTableWidgetItem(table.rows[row]));
    }
    // Measured in the grid's own font: the rooms column holds its longest list, the window every lesson.
    int longest = 0;
    for (const QString& rooms : table.rows)
        longest = std::max(longest, roomsGrid->fontMetrics().horizontalAdvance(rooms));
    const int roomsWidth = std::max(table.roomsColumnWidth, longest + 2 * kCellPadding);
    roomsGrid->setColumnWidth(1, roomsWidth);
    const int frame = 2 * roomsGrid->frameWidth();
    const int rowsHeight = roomsGrid->horizontalHeader()->height() + roomsGrid->rowCount() * roomsGrid->verticalHeader()->defaultSectionSize();
    const int scrollBar = roomsGrid->horizontalScrollBar()->sizeHint().height();
    fitIntoScreen(this,
                  QSize(kLessonColumnWidth + roomsWidth + frame + scrollBar,
                        std::max(height(), rowsHeight + frame + scrollBar)),
                  true);
}

void FreeRoomsWindow::centre() { fitIntoScreen(this, size(), true); }

void FreeRoomsWindow::resizeEvent(QResizeEvent*) { roomsGrid->setGeometry(rect()); }

void FreeRoomsWindow::windowClosed()
{
    openTimetableWindow->show();
    hide();
}

void FreeRoomsWindow::closeEvent(QCloseEvent* event)
{
    // The timetable window closes this one also while it is hidden; only a shown one hands back.
    if (isVisible())
        windowClosed();
    event->accept();
}
