#pragma once
#include <QWidget>

struct FreeRoomsTable;
class QTableWidget;

// The free rooms window: per lesson, the rooms no class uses. It takes the place of the timetable
// window; closing it brings the timetable back.
class FreeRoomsWindow : public QWidget {
    Q_OBJECT
public:
    explicit FreeRoomsWindow(QWidget* parent = nullptr);

    // Fills the grid with one row per lesson and sizes the rooms column and the window to fit.
    void showFreeRooms(const FreeRoomsTable& table);
    void windowClosed();

    QTableWidget* roomsGrid; // columns "Урок" and "Кабинеты"

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The room the grid takes beside its columns: its frame and a vertical scroll bar.
    int besideColumns() const;
    void fitRoomsColumn();
};

// Null until the window is first needed: most days nobody asks for the free rooms.
extern FreeRoomsWindow* madeFreeRoomsWindow;
// The free rooms window, made at its first use.
FreeRoomsWindow* freeRoomsWindow();
