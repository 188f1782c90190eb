#pragma once
#include "settings/settings_cells.h"
#include "timetable/rectangle.h"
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

// The empty panel: an animated picture in the middle of a green arc.
class EmptyPanel : public TRectangle {
    Q_OBJECT
public:
    explicit EmptyPanel(QWidget* parent = nullptr);
    // Says in words what the picture shows: that there is nothing for the date.
    void setNote(const QString& text);
    // Shows animation frame 0..74; the frames are drawn at the first showing.
    void showFrame(int number);
    QLabel* Image1;
    QLabel* note;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<QPixmap> frames_;
};

// The timetable and menu window: a bar with the date, the teacher filter, the bell status and two
// tools, above one of three panels: the timetable grid, the menu, or the empty panel.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    // Loads what the server publishes for the date in the date field.
    void LoadRasp();
    void LoadMenu();
    // Shows a document given as text, fetching nothing.
    void TextInWeb(QTextBrowser* web, const QString& s);

    // Grid.
    // Lays the timetable columns out at the width chosen in the settings.
    void ShirColon();
    void setColumnWidth(int width);
    // Stores a setting; false when it could not be stored (the user has been told).
    std::function<bool(SettingCell, const QString&)> storeSetting;
    void KoordPlashek();
    void SbrosVidelen();

    // Event handlers.
    void ComboBox1Change();
    void RaspRctClick();
    void Timer1Timer();
    void DateEdit1OpenPicker();
    void DateEdit1ClosePicker();
    void FormClose();
    void Image9Click();
    void Image2Click();

    // The bell status shown in the status strip.
    void setStatusText(const QString& text);

    // Bar.
    TRectangle* Rct_top;
    TRectangle* Rct_prosl_1;
    TRectangle* Rct_dat;
    QLabel* Label1;
    QDateEdit* DateEdit1;
    TRectangle* Rct_prosl_2;
    TRectangle* Rct_uch;
    TRectangle* Rectangle1;
    QLabel* Label2;
    QComboBox* ComboBox1;
    TRectangle* Rectangle3; // status strip; Tag 1 while a bell status is known
    TRectangle* Rectangle33;
    QLabel* Label3; // status text
    TRectangle* Rct_prosl_4;
    TRectangle* Rectangle5;
    ClickableImage* Image2; // free rooms
    ClickableImage* Image9; // copy as HTML
    // Panels.
    TRectangle* Rct_rasp;
    TimetableGrid* ScrollBox1;
    TRectangle* Rct_menu;
    MenuBrowser* WebBrowser1;
    EmptyPanel* Rct_osh;
    QTimer* Timer1; // empty panel animation

    TRasp rasp;
    int kol_klas = 0; // classes of the timetable shown
    int kol_ur = 0;   // lessons of the timetable shown
    int h = 36;       // row height
    int kart = 0;     // animation frame shown next
    int napr_kart = 1;
    QString vibr_dat; // the date field's text when its picker opened

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Panel { Grid, Menu, Empty };
    void buildBar();
    void buildPanels();
    void layOutWindow();
    void fitDateField();
    void showPanel(Panel panel);
    int columnWidth() const { return columnWidth_; }
    // The date chosen, as the server names its files.
    QString dateText() const;
    void centre();
    // The bar's own width: the window is never narrower.
    int barWidth() const;
    void finishLoad(const QString& title);
    void showTimetable(const Timetable& timetable);
    void showNoTimetable();
    // Keeps the largest timetable seen in the settings; false when that could not be stored.
    bool recordCapacity(int classesNeeded, int lessonsNeeded);
    void fillCells(const Timetable& timetable);
    void clearTeacherList();
    void fillTeacherList(const QStringList& teachers);
    void paintTeacher(const QString& name);

    int columnWidth_ = 55; // set from the settings before the grid is built
    Timetable shown_; // the timetable last loaded: the rooms and the HTML copy read it
};

// Null until the timetable window is first opened.
extern TForm2* Form2;

inline bool isTimetableWindowOpen() { return Form2 && Form2->isVisible(); }
