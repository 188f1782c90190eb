/*
 * Draws a grid of cells that the widget only refers to, and turns mouse positions back into cells.
 * cellRect gives the layout as if nothing scrolled; painting, hit testing and the scroll ranges
 * build on it and add the scroll offset where they need it. Whoever changes the cells calls
 * gridChanged afterwards, which renews the scroll ranges and asks for a repaint. The header row
 * and the lesson column are no widgets of their own: they are painted over the body with one
 * scroll direction left out.
 */
#include "timetable/timetable_grid_view.h"

#include "ui/fitting_label.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolTip>
#include <algorithm>

namespace {
const QColor kBlue(0xFF0061B0);
const QColor kHeaderBorder(0xFF9E9E9E);

// The upper part of a body cell, for the subject; the room gets the rest, 36 - 18 = 18 pixels.
constexpr int kSubjectHeight = 18;

// The cells' own fonts, whatever the theme's: the default family, bold for the header row and the
// lesson numbers, pixel sizes for the subject and the room.
QFont cellFont(bool bold, int pixelSize = 0)
{
    QFont font;
    font.setBold(bold);
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    return font;
}

// Built on the first call rather than at program start, so the default font is that of the running
// application; the same object then serves later paints.
const QFont& headingFont()
{
    static const QFont font = cellFont(true);
    return font;
}
const QFont& subjectFont()
{
    static const QFont font = cellFont(false, 13);
    return font;
}
const QFont& roomFont()
{
    static const QFont font = cellFont(false, 11);
    return font;
}

// Texts keep off the cell's border.
QRect textRoom(QRect cell)
{
    return cell.adjusted(1, 0, -1, 0);
}

void drawFitted(QPainter& p, const QString& text, const QFont& font, QColor colour, QRect room)
{
    if (text.isEmpty())
        return;
    const FittedText fitted = fitText(text, font, room.width());
    p.setFont(fitted.font);
    p.setPen(colour);
    p.drawText(room, Qt::AlignCenter, fitted.lines.join(u'\n'));
}
} // namespace

// The four tables get the same shape, so one pair of indices fits them all, and assign drops what
// the cells held before. A negative count is taken as 0.
void GridCells::reset(int rows, int columns)
{
    const auto make = [rows, columns](auto& table) {
        using Row = typename std::decay_t<decltype(table)>::value_type;
        table.assign(size_t(std::max(0, rows)), Row(size_t(std::max(0, columns))));
    };
    make(looks);
    make(texts);
    make(rooms);
    make(teacherKeys);
}

// Keeps a reference to the cells, so they must outlive the widget.
TimetableGrid::TimetableGrid(const GridCells& grid, QWidget* parent) : QAbstractScrollArea(parent), grid_(grid)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus); // the arrow keys and the page keys scroll it
    viewport()->setMouseTracking(false);
    viewport()->setBackgroundRole(QPalette::Base);
    // paintEvent draws cells only, and nothing at all for a blank grid; this fill clears the rest.
    viewport()->setAutoFillBackground(true);
}

// The width must be at least 2: the width less one is the step between columns and a divisor in
// bodyCellAt and paintEvent.
void TimetableGrid::setColumnWidth(int width)
{
    columnWidth_ = width;
    gridChanged();
}

void TimetableGrid::gridChanged()
{
    updateScrollBars();
    viewport()->update();
}

// With 55 px columns, column 0 covers x 5 to 29, column 1 covers 29 to 83 and column 2 starts at
// 83: the step is 54 while the width stays 55.
QRect TimetableGrid::cellRect(int row, int column) const
{
    // Each cell starts on the last pixel of its neighbour, so that their borders coincide.
    const int x =
        column == 0 ? kMargin : kMargin + kNumberColumnWidth - 1 + (column - 1) * (columnWidth_ - 1);
    const int y = row == 0 ? kMargin : kMargin + kHeaderHeight - 1 + (row - 1) * (kRowHeight - 1);
    return {x, y, column == 0 ? kNumberColumnWidth : columnWidth_, row == 0 ? kHeaderHeight : kRowHeight};
}

// A lone corner cell counts as blank; a header row or a lesson column without a body does not.
bool TimetableGrid::isBlank() const
{
    return grid_.rows() == 0 || grid_.columns() == 0 || (grid_.rows() == 1 && grid_.columns() == 1);
}

QSize TimetableGrid::gridSize() const
{
    if (isBlank())
        return {};
    const QRect last = cellRect(grid_.rows() - 1, grid_.columns() - 1);
    return {last.right() + 1 + kMargin, last.bottom() + 1 + kMargin};
}

QPoint TimetableGrid::scrolled() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

QRect TimetableGrid::visibleCellRect(int row, int column) const
{
    if (row < 0 || column < 0 || row >= grid_.rows() || column >= grid_.columns())
        return {};
    // The header row scrolls only sideways, the lesson column only up and down.
    const QPoint shift(column == 0 ? 0 : scrolled().x(), row == 0 ? 0 : scrolled().y());
    QRect at = cellRect(row, column).translated(-shift);
    // Cuts off what lies under the header row. A cell wholly beneath it ends up with its top below
    // its bottom, which isEmpty catches.
    if (row > 0)
        at.setTop(std::max(at.top(), cellRect(0, 0).bottom()));
    if (column > 0)
        at.setLeft(std::max(at.left(), cellRect(0, 0).right()));
    return at.isEmpty() ? QRect() : at.intersected(viewport()->rect());
}

TimetableGrid::Cell TimetableGrid::bodyCellAt(QPoint viewportPoint) const
{
    const QRect frozen = cellRect(0, 0);
    // Tested before the scroll offset is added, since the header row and the lesson column cover
    // whatever body cells have scrolled beneath them.
    if (viewportPoint.x() <= frozen.right() || viewportPoint.y() <= frozen.bottom())
        return {};
    const QPoint p = viewportPoint + scrolled();
    // With 55 px columns and no scrolling, x = 84 gives 1 + 55 / 54 = 2. The shared border pixel,
    // x = 83, also goes to the right-hand cell: 1 + 54 / 54 = 2.
    const int column = 1 + (p.x() - frozen.right()) / (columnWidth_ - 1);
    const int row = 1 + (p.y() - frozen.bottom()) / (kRowHeight - 1);
    if (row >= grid_.rows() || column >= grid_.columns())
        return {};
    return {row, column};
}

QString TimetableGrid::toolTipOf(int row, int column) const
{
    if (row <= 0 || column <= 0 || row >= grid_.rows() || column >= grid_.columns())
        return {};
    const QString& subject = grid_.texts[size_t(row)][size_t(column)];
    if (subject.trimmed().isEmpty())
        return {};
    // A narrow cell may shorten its subject: the hint names it whole above the teachers.
    const QString& teachers = grid_.looks[size_t(row)][size_t(column)].hint;
    const QString shown = teachers.isEmpty() ? subject : subject + u'\n' + teachers;
    // The texts come from the server: shown as plain text, never as markup.
    return Qt::convertFromPlainText(shown, Qt::WhiteSpaceNoWrap);
}

void TimetableGrid::updateScrollBars()
{
    // A blank grid gives the invalid size -1 × -1; the lower bound of 0 covers that as well as a
    // grid smaller than the view.
    const QSize whole = gridSize();
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, whole.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(columnWidth_ - 1);
    verticalScrollBar()->setRange(0, std::max(0, whole.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(kRowHeight - 1);
}

void TimetableGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void TimetableGrid::scrollContentsBy(int, int)
{
    // The whole view is redrawn, since the header row and the lesson column must not move along
    // with the body in both directions.
    viewport()->update();
}

void TimetableGrid::paintCell(QPainter& p, int row, int column, QRect at) const
{
    const CellLook& look = grid_.looks[size_t(row)][size_t(column)];
    p.setPen(QPen(row == 0 ? kHeaderBorder : kBlue, 1));
    p.setBrush(look.fill);
    // The half-pixel inset centres the 1 px pen on the cell's outermost pixels, where the
    // neighbour's border lies too.
    p.drawRect(QRectF(at).adjusted(0.5, 0.5, -0.5, -0.5));
    const QString& text = grid_.texts[size_t(row)][size_t(column)];
    if (row == 0 || column == 0) {
        drawFitted(p, text, headingFont(), look.subjectColour, textRoom(at));
        return;
    }
    const QRect subject(at.left(), at.top(), at.width(), kSubjectHeight);
    drawFitted(p, text, subjectFont(), look.subjectColour, textRoom(subject));
    drawFitted(p, grid_.rooms[size_t(row)][size_t(column)], roomFont(), look.roomColour,
               textRoom(QRect(at.left(), subject.bottom() + 1, at.width(), at.bottom() - subject.bottom())));
}

void TimetableGrid::paintEvent(QPaintEvent*)
{
    if (isBlank())
        return;
    QPainter p(viewport());
    const QPoint s = scrolled();
    const QRect view = viewport()->rect();
    const QRect frozen = cellRect(0, 0);
    // Only the rows and columns that reach into the view are drawn.
    const int firstColumn = std::max(1, s.x() / (columnWidth_ - 1));
    // For a view 200 px wide, 55 px columns and no scrolling this is 1 + 171 / 54 = 4, the column
    // starting at 191. The first column may be one too early, which the clip hides.
    const int lastColumn =
        std::min(grid_.columns() - 1, 1 + (s.x() + view.width() - frozen.right()) / (columnWidth_ - 1));
    const int firstRow = std::max(1, s.y() / (kRowHeight - 1));
    const int lastRow =
        std::min(grid_.rows() - 1, 1 + (s.y() + view.height() - frozen.bottom()) / (kRowHeight - 1));

    // The body under the header row and right of the lesson column, then those two over it.
    p.setClipRect(QRect(QPoint(frozen.right(), frozen.bottom()), view.bottomRight()));
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column)
            paintCell(p, row, column, cellRect(row, column).translated(-s));
    // Without a clip starting at the header's lower border, numbers scrolled upwards would show in
    // the margin above the header row.
    p.setClipRect(QRect(QPoint(0, frozen.bottom()), view.bottomRight()));
    for (int row = firstRow; row <= lastRow; ++row)
        paintCell(p, row, 0, cellRect(row, 0).translated(0, -s.y()));
    p.setClipRect(QRect(QPoint(frozen.right(), 0), view.bottomRight()));
    for (int column = firstColumn; column <= lastColumn; ++column)
        paintCell(p, 0, column, cellRect(0, column).translated(-s.x(), 0));
    p.setClipping(false);
    // Last and unclipped, so the corner covers the border lines it shares with both strips.
    paintCell(p, 0, 0, frozen);
}

bool TimetableGrid::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const Cell cell = bodyCellAt(help->pos());
    // Off the body the cell is -1, -1, for which toolTipOf gives an empty text, so a hint still
    // showing is hidden.
    const QString tip = toolTipOf(cell.row, cell.column);
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, viewport(), visibleCellRect(cell.row, cell.column));
    return true;
}

void TimetableGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // The cell under the release counts; where the button went down is not looked at. Testing the
    // row is enough, as bodyCellAt sets both numbers or neither.
    const Cell cell = bodyCellAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && cell.row > 0)
        emit bodyCellClicked(cell.row, cell.column);
    QAbstractScrollArea::mouseReleaseEvent(event);
}
