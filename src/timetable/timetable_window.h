#pragma once
#include "timetable/grid_capacity.h"
#include "settings/settings_cells.h"
#include "ui/filled_box.h"
#include "timetable/timetable_file.h"
#include "timetable/timetable_grid_view.h"

#include <QPixmap>
#include <QWidget>
#include <functional>
#include <vector>

class ClickableImage;
class MenuBrowser;
class QComboBox;
class QDateEdit;
class QLabel;
class QTextBrowser;
class QTimer;
class QVBoxLayout;

// The empty panel: an animated picture in the middle of a green ring, and a line that says there is
// nothing for the date.
class EmptyPanel : public QWidget {
    Q_OBJECT
public:
    explicit EmptyPanel(QWidget* parent = nullptr);
    // Says in words what the picture shows: that there is nothing for the date.
    void setNote(const QString& text);
    // Shows animation frame 0..74; the frames are drawn at the first showing.
    void showFrame(int number);
    QLabel* picture;
    QLabel* note;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QPixmap> frames_;
};

// The timetable and menu window: a bar with the date, the teacher filter, the bell status and two
// tools, above one of three panels: the timetable grid, the menu, or the empty panel.
class TimetableWindow : public QWidget {
    Q_OBJECT
public:
    explicit TimetableWindow(QWidget* parent = nullptr);

    // Loads what the server publishes for the date in the date field.
    void loadTimetable();
    void loadMenu();
    // Shows a document given as text, fetching nothing.
    void showDocument(QTextBrowser* web, const QString& s);

    // Grid.
    // Lays the timetable columns out at the width chosen in the settings.
    void layOutColumns();
    void setColumnWidth(int width);
    // The largest timetable seen so far, as the settings keep it.
    void setCapacity(GridCapacity capacity) { capacity_ = capacity; }
    GridCapacity capacity() const { return capacity_; }
    // Shows the date without taking it for the user's choice.
    void showDate(const QDate& date);
    // Stores a setting; false when it could not be stored (the user has been told).
    std::function<bool(SettingCell, const QString&)> storeSetting;
    void clearHighlight();

    // Event handlers.
    void teacherChosen();
    void gridCellClicked();
    void showNextFrame();
    void dateChanged();
    void datePickerOpened();
    void datePickerClosed();
    void windowClosed();
    void copyTimetable();
    void openFreeRooms();

    // The bell status shown in the status strip.
    void setStatusText(const QString& text);

    // Bar.
    QWidget* bar;
    FilledBox* dateBox;
    QLabel* dateCaption;
    QDateEdit* dateField;
    QWidget* teacherBox; // the timetable's tools, hidden for the menu and the empty panel
    FilledBox* teacherPlaque;
    QLabel* teacherCaption;
    QComboBox* teacherFilter;
    FilledBox* statusPlaque; // its tag is 1 while a bell status is known
    QLabel* statusLabel; // status text
    FilledBox* toolsBox;
    ClickableImage* freeRoomsButton; // free rooms
    ClickableImage* copyButton; // copy as HTML
    // Panels: one of them is shown under the bar.
    QWidget* timetablePanel;
    TimetableGrid* timetableGrid;
    QWidget* menuPanel;
    MenuBrowser* menuBrowser;
    EmptyPanel* emptyPanel;
    QTimer* animationTimer; // empty panel animation

    GridCells gridCells;
    int shownClasses = 0; // classes of the timetable shown
    int shownLessons = 0;   // lessons of the timetable shown
    int nextFrame = 0;     // animation frame shown next
    int frameStep = 1;
    QString dateWhenPickerOpened; // the date field's text when its picker opened
    bool datePickerOpen = false; // the picker's own moves through the days wait for its closing
    bool userChangesDate = true;  // false while the program sets the date itself
    bool userChangesTeacher = true; // false while the program fills or resets the teacher filter

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Panel { Grid, Menu, Empty };
    QWidget* buildBar();
    void buildPanels(QVBoxLayout* content);
    void showPanel(Panel panel);
    // Keeps the window tall enough for its bar, which grows where the status wraps.
    void keepRoomForBar();
    int columnWidth() const { return columnWidth_; }
    // The date chosen, as the server names its files.
    QString dateText() const;
    // The size the window takes for the timetable shown, as far as the screen allows.
    QSize timetableSize() const;
    // Loads the timetable or the menu again, whichever the window shows, for the date chosen.
    void reloadShownPage();
    // Shows the window under `title`, sized as wanted and centred.
    void finishLoad(const QString& title, QSize wanted);
    void showTimetable(const Timetable& timetable);
    void showNoTimetable();
    // Keeps the largest timetable seen in the settings; false when that could not be stored.
    bool recordCapacity(int classesNeeded, int lessonsNeeded);
    void fillCells(const Timetable& timetable);
    void clearTeacherList();
    void fillTeacherList(const QStringList& teachers);
    void paintTeacher(const QString& name);

    int columnWidth_ = 55; // set from the settings before the grid is built
    GridCapacity capacity_;
    Timetable shown_; // the timetable last loaded: the rooms and the HTML copy read it
};

// Null until the timetable window is first opened.
extern TimetableWindow* openTimetableWindow;

inline bool isTimetableWindowOpen() { return openTimetableWindow && openTimetableWindow->isVisible(); }
