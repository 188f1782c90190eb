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
#include <QTableWidget>
#include <QVBoxLayout>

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
constexpr int kHeaderTextIndent = 4;
constexpr int kCellPadding = 6;
constexpr QSize kDesignedSize(846, 245);
// Room beside the title for the title bar's buttons, so that the title is read whole.
constexpr int kTitleBarButtons = 120;

// Column headers: white text on the blue of all table headers, with white lines between them.
class FreeRoomsHeader : public QHeaderView {
public:
    explicit FreeRoomsHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

    // The width a header's text takes from its indent to clear of the line on its right.
    int textWidth(int logicalIndex) const
    {
        return fontMetrics().horizontalAdvance(model()->headerData(logicalIndex, orientation()).toString()) +
               kHeaderTextIndent + 2;
    }

protected:
    void paintSection(QPainter* p, const QRect& rect, int logicalIndex) const override
    {
        p->save();
        p->fillRect(rect, kHeaderFill);
        p->setPen(QPen(kWhite, 1));
        p->drawLine(rect.bottomLeft(), rect.bottomRight());
        p->drawLine(rect.topRight(), rect.bottomRight());
        const QString text = model()->headerData(logicalIndex, orientation()).toString();
        p->drawText(rect.adjusted(kHeaderTextIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    text);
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
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + kTitleBarButtons);
    closeOnEscape(this);
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(roomsGrid);
    auto* header = new FreeRoomsHeader(roomsGrid);
    roomsGrid->setHorizontalHeader(header);
    roomsGrid->setHorizontalHeaderLabels({QStringLiteral("Урок"), QStringLiteral("Кабинеты")});
    roomsGrid->verticalHeader()->hide();
    roomsGrid->setShowGrid(true);
    roomsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A list wider than the screen wraps in its row rather than scroll sideways.
    roomsGrid->setWordWrap(true);
    roomsGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    roomsGrid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    roomsGrid->setColumnWidth(0, std::max(kLessonColumnWidth, header->textWidth(0)));
    fitIntoScreen(this, kDesignedSize, true);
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
    // Measured in the grid's own font: the rooms column holds its longest list and its header, the
    // window every lesson.
    int longest = static_cast<FreeRoomsHeader*>(roomsGrid->horizontalHeader())->textWidth(1);
    for (const QString& rooms : table.rows)
        longest = std::max(longest, roomsGrid->fontMetrics().horizontalAdvance(rooms) + 2 * kCellPadding);
    const int roomsWidth = std::max(table.roomsColumnWidth, longest);
    // Each filling sizes the window afresh: first its width, then the height of the rows wrapped in it.
    fitIntoScreen(this, QSize(roomsGrid->columnWidth(0) + roomsWidth + besideColumns(), kDesignedSize.height()), true);
    fitRoomsColumn();
    const int rowsHeight = roomsGrid->horizontalHeader()->sizeHint().height() + roomsGrid->verticalHeader()->length();
    fitIntoScreen(this, QSize(width(), std::max(kDesignedSize.height(), rowsHeight + 2 * roomsGrid->frameWidth())), true);
}

int FreeRoomsWindow::besideColumns() const
{
    return 2 * roomsGrid->frameWidth() + roomsGrid->verticalScrollBar()->sizeHint().width();
}

void FreeRoomsWindow::fitRoomsColumn()
{
    roomsGrid->setColumnWidth(1, roomsGrid->width() - roomsGrid->columnWidth(0) - besideColumns());
    roomsGrid->resizeRowsToContents();
}

void FreeRoomsWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The rooms column takes the window's width beside the lesson numbers; a longer list wraps.
    fitRoomsColumn();
}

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
