#pragma once
#include "bells/school_calendar.h"

#include <QWidget>

class QCalendarWidget;
class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QPushButton;

// The school calendar: a month that marks the days without bells and the days of another scheme,
// the list of exceptions, and adding, changing and removing them for the local schemes. The
// server's calendar is shown and cannot be changed here.
class CalendarWindow : public QWidget {
    Q_OBJECT
public:
    explicit CalendarWindow(QWidget* parent = nullptr);

    // Shows what the bells follow now: the calendar as read, the source, the scheme list.
    void showCalendar();

    QCalendarWidget* month;
    QListWidget* list;   // the exceptions, by their first day
    QLabel* todayLabel;  // what today is
    QDateEdit* fromEdit;
    QDateEdit* toEdit;
    QComboBox* kindBox;  // "Без звонков" or a scheme of the list
    QLineEdit* commentEdit;
    QPushButton* addButton;
    QPushButton* changeButton;
    QPushButton* removeButton;
    QLabel* serverLabel; // the server's calendar is read-only

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void layOut(QLayout* legends);
    void markWeekend();
    void markMonth();
    void dateClicked(const QDate& date);
    void rowChosen(int row);
    std::optional<CalendarException> typedException() const;
    void addException();
    void changeException();
    void removeException();
    // Writes the file and has the bells follow it; false after telling the user why not.
    bool save(QList<CalendarException> exceptions);

    QList<CalendarException> shown_; // in the list's order
};

// Opens the calendar window, made on first use.
void showCalendarWindow();
CalendarWindow* calendarWindowIfMade();
