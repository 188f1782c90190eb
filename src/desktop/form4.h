#pragma once
#include "desktop/panel_animation.h"

#include <QWidget>

class ClickableImage;
class QTimer;

// The side panel at the left screen edge: three buttons, of which only a sliver shows, slide out
// under the mouse and back a second later. Its placement tick also keeps the status window at the
// bottom of the screen.
class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    void Timer3Timer(); // placement tick
    void Timer1Timer(); // one step of the slide
    void sImage1MouseMove(); // the mouse over any button: slide out
    void Skrit();            // slide back
    void sImage1Click();     // timetable
    void sImage2Click();     // menu
    void sImage3Click();     // bell settings

    ClickableImage* sImage1;
    ClickableImage* sImage2;
    ClickableImage* sImage3;
    QTimer* Timer1; // slide animation
    QTimer* Timer2; // auto-close
    QTimer* Timer3; // placement

    int flx = -97; // left edge when closed
    int smes = 20; // animation step
    int dx = 1;
    int mov = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void placeStatusWindow();
    void placePanel();
    PanelState panelState() const;
    void showPanelState(const PanelState& state);
    // The timetable and the menu come from the school server only.
    bool refuseWithoutServer();
};

extern TForm4* Form4;
