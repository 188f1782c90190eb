#pragma once
#include "desktop/desktop_pictures.h"
#include "side_panel/panel_animation.h"

#include <QWidget>

class ClickableImage;
class QTimer;

// The side panel at the left screen edge: three buttons, of which only a sliver shows, slide out
// under the mouse and back a second after the mouse has left them. Its placement tick also keeps
// the status window at the bottom of the screen.
class SidePanel : public QWidget {
    Q_OBJECT
public:
    explicit SidePanel(QWidget* parent = nullptr);

    void placementTick(); // placement tick
    void slideStep(); // one step of the slide
    void slideOut(); // the mouse over any button: slide out
    void slideBack();            // slide back
    void slideBackUnlessPointedAt(); // the auto-close: slides back once the mouse is off the panel
    void timetableClicked();     // timetable
    void menuClicked();     // menu
    void settingsClicked();     // bell settings
    // The placement pauses while the tray menu is open, so that nothing covers it.
    void setTrayMenuOpen(bool open);
    // Placement goes on unless the tray menu is open.
    void resumePlacement();
    // Whether a compositor shows the desktop through the panel's transparent parts; without one
    // the window takes the buttons' rounded shape, so that no black corners show.
    void setComposited(bool composited);
    bool composited() const { return composited_; }

    ClickableImage* timetableButton;
    ClickableImage* menuButton;
    ClickableImage* settingsButton;
    QTimer* slideTimer; // slide animation
    QTimer* closeTimer; // auto-close
    QTimer* placementTimer; // placement

    int closedLeft = kPanelSliver - kPanelButtonSize.width(); // left edge when closed
    int slideStepPx = 20; // animation step
    int direction = 1;
    int phase = 0;

signals:
    // A button asks for the timetable, the menu, or the settings: only the bells' part of them
    // where the tray menu holds the rest.
    void timetableAsked();
    void menuAsked();
    void settingsAsked(bool bellsOnly);
    // The placement tick: the strip and the other windows are put in their places and order.
    void placing();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool trayMenuOpen_ = false;
    bool composited_ = false;
    void shapeToButtons();
    void placePanel();
    PanelState panelState() const;
    void showPanelState(const PanelState& state);
    // The timetable and the menu come from the school server only.
    bool refuseWithoutServer();
};

extern SidePanel* sidePanel;
