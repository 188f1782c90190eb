/*
 * Runs the sliding panel of three picture buttons and keeps the status window in place. A mouse
 * move over a button starts Timer1, whose ticks pass the panel's state through
 * panelAnimationTick() and apply the result. Once open, Timer2 waits a second and calls Skrit(),
 * which sends the panel back; a click on a button does so at once. Timer3 runs all the time and
 * once a second puts the windows back in their places and stacking order.
 */
#include "desktop/form4.h"

#include "ui/screen.h"

#include "app/form6.h"
#include "app/shared_state.h"
#include "bells/form1.h"
#include "desktop/desktop_pictures.h"
#include "desktop/tray_menu.h"
#include "settings/form3.h"
#include "timetable/form2.h"
#include "timetable/form7.h"
#include "ui/clickable_image.h"

#include <QCheckBox>
#include <QEvent>
#include <QSystemTrayIcon>
#include <QTimer>
#include <cmath>

TForm4* Form4 = nullptr;

namespace {
constexpr int kHeight = 300;

// Halves go to the even neighbour, as the placement has always rounded.
int roundHalfEven(double value) { return int(std::nearbyint(value)); }
} // namespace

// Form1 and Form3 must exist already: the constructor reads a setting from one and hides the
// other.
TForm4::TForm4(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      sImage1(new ClickableImage(this)), sImage2(new ClickableImage(this)), sImage3(new ClickableImage(this)),
      Timer1(new QTimer(this)), Timer2(new QTimer(this)), Timer3(new QTimer(this))
{
    Form4 = this;
    setWindowTitle(QStringLiteral("Информационная панель"));
    setAttribute(Qt::WA_TranslucentBackground);
    const struct {
        ClickableImage* image;
        PanelButton picture;
        void (TForm4::*click)();
    } buttons[] = {{sImage1, PanelButton::Timetable, &TForm4::sImage1Click},
                   {sImage2, PanelButton::Menu, &TForm4::sImage2Click},
                   {sImage3, PanelButton::Bells, &TForm4::sImage3Click}};
    // The buttons are stacked without gaps: three of 100 pixels fill kHeight exactly.
    int top = 0;
    for (const auto& b : buttons) {
        b.image->setPixmap(panelButtonPicture(b.picture));
        b.image->setGeometry(QRect(QPoint(0, top), kPanelButtonSize));
        b.image->setCursor(Qt::PointingHandCursor);
        // Without tracking, moves would arrive only while a mouse button is held, and hovering
        // would not open the panel.
        b.image->setMouseTracking(true);
        b.image->installEventFilter(this);
        connect(b.image, &ClickableImage::clicked, this, b.click);
        top += kPanelButtonSize.height();
    }
    resize(sImage1->width(), kHeight);
    setVisible(Form3->sCheckBox1->isChecked());
    placePanel();
    mov = 0;
    Timer1->setInterval(1);
    Timer2->setInterval(1000);
    Timer3->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TForm4::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TForm4::Skrit);
    connect(Timer3, &QTimer::timeout, this, &TForm4::Timer3Timer);
    Timer3->start();
    Form1->hide();
}

void TForm4::Timer3Timer()
{
    placeStatusWindow();
    // The panel is put back only while it is neither sliding nor waiting to close.
    if (!Timer1->isActive() && !Timer2->isActive())
        placePanel();
}

void TForm4::placeStatusWindow()
{
    const QRect screen = screenGeometry();
    const int top = screen.height() - Form1->height();
    // Each half is rounded by itself, which can differ by a pixel from rounding the difference: a
    // screen of 1367 and a window of 401 give 684 - 200 = 484, not 483.
    const int left = roundHalfEven(screen.width() / 2.0) - roundHalfEven(Form1->width() / 2.0);
    Form1->move(screen.x() + left, screen.y() + top);
    // The order of the raise() calls is the stacking order, the last one on top: status window,
    // panel, timetable, message.
    Form1->raise();
    raise();
    const bool show = Form3->isHidden() && !isTimetableWindowOpen() && Form3->CheckBox2->isChecked();
    Form1->setVisible(show);
    if (isTimetableWindowOpen())
        Form2->raise();
    // A message is answered first: nothing of the program may cover it.
    if (Form6->isVisible())
        Form6->raise();
}

void TForm4::placePanel()
{
    const QRect screen = screenGeometry();
    move(screen.x() + flx, screen.y() + screen.height() / 2 - 170);
}

bool TForm4::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && (watched == sImage1 || watched == sImage2 || watched == sImage3))
        sImage1MouseMove();
    // The base class does not swallow the event, so the picture still receives its mouse moves.
    return QWidget::eventFilter(watched, event);
}

void TForm4::sImage1MouseMove()
{
    // Moves come in a stream; while mov is set they are ignored and do not restart the slide.
    if (mov != 0)
        return;
    mov = 1;
    dx = 1;
    Timer1->start();
}

// Called by Timer2 and by the clicks, so it may also turn round a panel that is still opening.
// Stopping Timer2 makes the wait a single one.
void TForm4::Skrit()
{
    dx = -1;
    mov = 1;
    Timer1->start();
    Timer2->stop();
}

PanelState TForm4::panelState() const { return {sImage1->x(), sImage2->x(), sImage3->x(), width(), dx, mov}; }

void TForm4::showPanelState(const PanelState& state)
{
    sImage1->move(state.x1, sImage1->y());
    sImage2->move(state.x2, sImage2->y());
    sImage3->move(state.x3, sImage3->y());
    resize(state.width, height());
    dx = state.dx;
    mov = state.mov;
}

void TForm4::Timer1Timer()
{
    const PanelTick tick = panelAnimationTick(panelState(), {-flx, smes, sImage1->width()});
    showPanelState(tick.state);
    switch (tick.timers) {
    case PanelTimers::Keep:
        break;
    // The wait before closing starts only when the panel is fully open.
    case PanelTimers::OpenFinished:
        Timer2->start();
        Timer1->stop();
        break;
    case PanelTimers::CloseFinished:
        Timer2->stop();
        Timer1->stop();
        break;
    }
}

void TForm4::hideEvent(QHideEvent*)
{
    // Shown again, the panel comes back closed at the left edge.
    Timer1->stop();
    Timer2->stop();
    // Clearing mov matters as much as the positions: hidden in mid-slide with mov still 1, the
    // panel would ignore the mouse when shown again.
    showPanelState({0, 0, 0, sImage1->width(), dx, 0});
    placePanel();
}

// Any Switch value but 0 refuses the click and tells the user. The timetable and menu buttons ask
// this first; the bells button opens without it.
bool TForm4::refuseWithoutServer()
{
    if (Switch == 0)
        return false;
    showMessage(QStringLiteral("Вы не подключены к серверу"), 0);
    return true;
}

void TForm4::sImage1Click()
{
    if (refuseWithoutServer())
        return;
    Skrit();
    ClickRasp();
}

void TForm4::sImage2Click()
{
    if (refuseWithoutServer())
        return;
    Skrit();
    ClickMenu();
}

void TForm4::sImage3Click()
{
    Skrit();
    if (Form7)
        Form7->hide();
    // Without a tray this button is the only way in: it opens everything, "Выход" included.
    Form3->LoadOknoNastrojki(QSystemTrayIcon::isSystemTrayAvailable() ? 1 : 0);
}
