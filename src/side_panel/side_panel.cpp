/*
 * Runs a frameless window at the screen's left edge whose three picture buttons slide out under
 * the mouse. A mouse move over a button starts the slide; each beat of slideTimer reads the state
 * from the widgets, has panelAnimationTick advance it and writes it back. Once open, closeTimer
 * checks every second whether the mouse has left and then slides back. A third timer keeps the
 * closed panel in its place. The button positions live in the widgets themselves; only direction
 * and phase are kept as members.
 */
#include "bells/bell_engine.h"
#include "side_panel/side_panel.h"

#include "ui/screen.h"

#include "messages/message_window.h"
#include "desktop/desktop_pictures.h"
#include "ui/clickable_image.h"
#include "ui/window_system.h"

#include <QBitmap>
#include <QCursor>
#include <QEvent>
#include <QSystemTrayIcon>
#include <QTimer>

// Null until a panel is constructed; the constructor enters itself here.
SidePanel* sidePanel = nullptr;

namespace {
constexpr int kHeight = 300;

} // namespace

SidePanel::SidePanel(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      timetableButton(new ClickableImage(this)), menuButton(new ClickableImage(this)), settingsButton(new ClickableImage(this)),
      slideTimer(new QTimer(this)), closeTimer(new QTimer(this)), placementTimer(new QTimer(this))
{
    sidePanel = this;
    setWindowTitle(QStringLiteral("Информационная панель"));
    setAttribute(Qt::WA_TranslucentBackground);
    const struct {
        ClickableImage* image;
        PanelButton picture;
        void (SidePanel::*click)();
    } buttons[] = {{timetableButton, PanelButton::Timetable, &SidePanel::timetableClicked},
                   {menuButton, PanelButton::Menu, &SidePanel::menuClicked},
                   {settingsButton, PanelButton::Bells, &SidePanel::settingsClicked}};
    int top = 0;
    for (const auto& b : buttons) {
        b.image->setPixmap(panelButtonPicture(b.picture));
        b.image->setGeometry(QRect(QPoint(0, top), kPanelButtonSize));
        b.image->setCursor(Qt::PointingHandCursor);
        // Without tracking, Qt reports moves only while a mouse button is held, and pointing alone
        // would not open the panel.
        b.image->setMouseTracking(true);
        b.image->installEventFilter(this);
        connect(b.image, &ClickableImage::clicked, this, b.click);
        top += kPanelButtonSize.height();
    }
    resize(timetableButton->width(), kHeight);
    placePanel();
    phase = 0;
    slideTimer->setInterval(1);
    closeTimer->setInterval(1000);
    placementTimer->setInterval(1000);
    connect(slideTimer, &QTimer::timeout, this, &SidePanel::slideStep);
    connect(closeTimer, &QTimer::timeout, this, &SidePanel::slideBackUnlessPointedAt);
    connect(placementTimer, &QTimer::timeout, this, &SidePanel::placementTick);
    placementTimer->start();
    // Set directly, with the shaping called by hand: setComposited returns early when the value is
    // unchanged, and the first mask might never be made.
    composited_ = compositorRuns();
    shapeToButtons();
}

void SidePanel::setTrayMenuOpen(bool open)
{
    trayMenuOpen_ = open;
    if (open)
        placementTimer->stop();
    else
        placementTimer->start();
}

void SidePanel::resumePlacement()
{
    // Starting a running timer begins its second anew, so frequent calls could put the placement
    // off for ever; hence the check.
    if (trayMenuOpen_)
        placementTimer->stop();
    else if (!placementTimer->isActive())
        placementTimer->start();
}

void SidePanel::placementTick()
{
    // The signal goes out on every beat, even while the panel is out; only the move below waits
    // until neither the slide nor the auto-close is running.
    emit placing();
    if (!slideTimer->isActive() && !closeTimer->isActive())
        placePanel();
}

void SidePanel::placePanel()
{
    const QRect screen = screenGeometry();
    // closedLeft is the negative of the travel, so the closed window begins left of the screen. On
    // a screen 1080 high that starts at 0, the top lands at 540 - 170 = 370.
    move(screen.x() + closedLeft, screen.y() + screen.height() / 2 - 170);
}

bool SidePanel::eventFilter(QObject* watched, QEvent* event)
{
    // The move is only noted, not swallowed: it goes on to the button as usual.
    if (event->type() == QEvent::MouseMove && (watched == timetableButton || watched == menuButton || watched == settingsButton))
        slideOut();
    return QWidget::eventFilter(watched, event);
}

void SidePanel::slideOut()
{
    // Moves keep coming during the slide and while the panel is open; only a closed panel may
    // start, or each move would set the phase back.
    if (phase != 0)
        return;
    phase = 1;
    direction = 1;
    slideTimer->start();
}

void SidePanel::slideBack()
{
    // Works from any phase. A half-opened panel turns round where it stands, and one already
    // closed finishes on the next tick.
    direction = -1;
    phase = 1;
    slideTimer->start();
    closeTimer->stop();
}

// The auto-close beats every second: the panel stays out while the mouse is on it, whatever its
// buttons report on leaving and entering one another.
void SidePanel::slideBackUnlessPointedAt()
{
    // The panel is a top-level window, so its geometry is in screen coordinates like the cursor's.
    // The whole rectangle counts, gaps between the buttons included.
    if (!geometry().contains(QCursor::pos()))
        slideBack();
}

void SidePanel::setComposited(bool composited)
{
    if (composited == composited_)
        return;
    composited_ = composited;
    shapeToButtons();
}

void SidePanel::shapeToButtons()
{
    // With a compositor the translucent background shows through by itself. Without one the window
    // is cut to the opaque pixels of the buttons.
    if (composited_) {
        clearMask();
        return;
    }
    QRegion shape;
    for (const ClickableImage* button : {timetableButton, menuButton, settingsButton}) {
        // The threshold makes each pixel either in or out, since a mask has no half-transparency.
        const QBitmap opaque = QBitmap::fromImage(button->pixmap().toImage().createAlphaMask(Qt::ThresholdAlphaDither));
        shape += QRegion(opaque).translated(button->pos());
    }
    setMask(shape);
}

PanelState SidePanel::panelState() const { return {timetableButton->x(), menuButton->x(), settingsButton->x(), width(), direction, phase}; }

void SidePanel::showPanelState(const PanelState& state)
{
    timetableButton->move(state.x1, timetableButton->y());
    menuButton->move(state.x2, menuButton->y());
    settingsButton->move(state.x3, settingsButton->y());
    resize(state.width, height());
    direction = state.direction;
    phase = state.phase;
    // The mask is in window coordinates and does not follow the buttons, so it is cut again after
    // every move.
    shapeToButtons();
}

void SidePanel::slideStep()
{
    // The travel cancels the hidden part: a button at x = -closedLeft inside the window stands
    // exactly at the screen's left edge.
    const PanelTick tick = panelAnimationTick(panelState(), {-closedLeft, slideStepPx, timetableButton->width()});
    showPanelState(tick.state);
    switch (tick.timers) {
    case PanelTimers::Keep:
        break;
    case PanelTimers::OpenFinished:
        // closeTimer starts only here, so the mouse is not checked while the panel is still
        // sliding out.
        closeTimer->start();
        slideTimer->stop();
        break;
    case PanelTimers::CloseFinished:
        closeTimer->stop();
        slideTimer->stop();
        break;
    }
}

void SidePanel::hideEvent(QHideEvent*)
{
    // Shown again, the panel comes back closed at the left edge.
    slideTimer->stop();
    closeTimer->stop();
    // Phase 0 matters as much as the positions: slideOut refuses any other, and a panel hidden
    // halfway would not open again.
    showPanelState({0, 0, 0, timetableButton->width(), direction, 0});
    placePanel();
}

bool SidePanel::refuseWithoutServer()
{
    // True means the click is used up: the message has been shown, and the caller neither slides
    // back nor emits its signal.
    if (!bellEngine->localSource())
        return false;
    showMessage(QStringLiteral("Вы не подключены к серверу"), 0);
    return true;
}

void SidePanel::timetableClicked()
{
    if (refuseWithoutServer())
        return;
    slideBack();
    emit timetableAsked();
}

void SidePanel::menuClicked()
{
    if (refuseWithoutServer())
        return;
    // The way back is under way before the receivers run, whatever they open. The same order holds
    // for the other two buttons.
    slideBack();
    emit menuAsked();
}

void SidePanel::settingsClicked()
{
    slideBack();
    // Without a tray this button is the only way in: it opens everything, "Выход" included.
    emit settingsAsked(QSystemTrayIcon::isSystemTrayAvailable());
}
