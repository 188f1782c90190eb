#pragma once
#include <QFrame>
#include <QWidget>

class QLabel;

// A panel that carries a flag for the code that shows it.
class TRectangle : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;
    int Tag = 0;
};

// The timetable and menu window.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    // Lays the timetable columns out at the width chosen in the settings.
    void ShirColon();
    // The bell status shown in the status strip.
    void setStatusText(const QString& text);

    TRectangle* Rectangle3; // status strip; Tag 1 while a bell status is known
    QLabel* Label3;         // status text
    int kol_klas = 0;       // classes of the timetable shown
};

extern TForm2* Form2;
