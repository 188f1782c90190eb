#pragma once
#include <QAbstractScrollArea>
#include <QColor>
#include <QString>
#include <vector>

// How one cell of the timetable looks: its fill, the colours of its two texts, and its hint (the
// teachers of a lesson, as the file writes them).
struct CellLook {
    QColor fill;
    QColor subjectColour;
    QColor roomColour;
    QString hint;
};

// The timetable grid: per lesson row and class column, the cell's look, its two texts and the teacher
// key. Row 0 holds the class names, column 0 the lesson numbers; `rooms` is empty outside the body.
// It holds exactly the cells of the timetable shown.
struct GridCells {
    std::vector<std::vector<CellLook>> looks;
    std::vector<std::vector<QString>> texts;// subject, class name or lesson number
    std::vector<std::vector<QString>> rooms;// room
    std::vector<std::vector<QString>> teacherKeys;// teacher key
    // Makes `rows` × `columns` cells, all empty.
    void reset(int rows, int columns);
    int rows() const { return int(texts.size()); }
    int columns() const { return texts.empty() ? 0 : int(texts.front().size()); }
};

// The grid drawn in one widget, cell by cell as far as the view shows: a blue header row with the
// class names and a column of lesson numbers that stay in view while the body scrolls under them.
// Neighbouring cells share their 1 px border.
class TimetableGrid : public QAbstractScrollArea {
    Q_OBJECT
  public:
    static constexpr int kMargin = 5;
    static constexpr int kNumberColumnWidth = 25;
    static constexpr int kHeaderHeight = 18;
    static constexpr int kRowHeight = 36;

    explicit TimetableGrid(const GridCells& grid, QWidget* parent = nullptr);

    void setColumnWidth(int width);
    int columnWidth() const { return columnWidth_; }
    // Call after the grid's cells changed in number or content.
    void gridChanged();

    // Where the cell lies on the whole grid, as if nothing scrolled.
    QRect cellRect(int row, int column) const;
    // Where the cell is seen in the viewport now; empty when it is out of view or under the
    // header row or the lesson column.
    QRect visibleCellRect(int row, int column) const;
    // The hint of a body cell: the whole subject over the teachers; empty for a cell without a lesson.
    QString toolTipOf(int row, int column) const;
    // The grid's full size; empty when it has no class and no lesson, not even a lone corner cell.
    QSize gridSize() const;
    // Whether the grid has nothing to show: no class and no lesson.
    bool isBlank() const;

  signals:
    void bodyCellClicked(int row, int column);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    struct Cell {
        int row = -1;
        int column = -1;
    };
    QPoint scrolled() const;
    Cell bodyCellAt(QPoint viewportPoint) const;
    void updateScrollBars();
    void paintCell(QPainter& p, int row, int column, QRect at) const;

    const GridCells& grid_;
    int columnWidth_ = 55;
};
