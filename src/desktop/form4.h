#pragma once
#include <QWidget>

class QTimer;

// The side panel at the left screen edge. Its placement tick also keeps the status window at the
// bottom of the screen.
class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    void Timer3Timer(); // placement tick

    QTimer* Timer1; // slide animation
    QTimer* Timer2; // auto-close
    QTimer* Timer3; // placement

    int flx = -97; // left edge when closed
    int smes = 20; // animation step
    int dx = 1;
    int mov = 0;

private:
    void placeStatusWindow();
    void placePanel();
};

extern TForm4* Form4;
