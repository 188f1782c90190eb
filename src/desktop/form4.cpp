#include "desktop/form4.h"

#include "bells/form1.h"
#include "settings/form3.h"
#include "timetable/form2.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <cmath>

TForm4* Form4 = nullptr;

namespace {
constexpr int kImageWidth = 105;
constexpr int kHeight = 300;

QRect screenGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

// Halves go to the even neighbour, as the placement has always rounded.
int roundHalfEven(double value) { return int(std::nearbyint(value)); }
} // namespace

TForm4::TForm4(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool), Timer1(new QTimer(this)),
      Timer2(new QTimer(this)), Timer3(new QTimer(this))
{
    Form4 = this;
    setWindowTitle(QStringLiteral("Информационная панель"));
    setAttribute(Qt::WA_TranslucentBackground);
    resize(kImageWidth, kHeight);
    setVisible(Form3->sCheckBox1->isChecked());
    placePanel();
    mov = 0;
    Timer1->setInterval(1);
    Timer2->setInterval(1000);
    Timer3->setInterval(1000);
    connect(Timer3, &QTimer::timeout, this, &TForm4::Timer3Timer);
    Timer3->start();
    Form1->hide();
}

void TForm4::Timer3Timer()
{
    placeStatusWindow();
    if (!Timer1->isActive() && !Timer2->isActive())
        placePanel();
}

void TForm4::placeStatusWindow()
{
    const QRect screen = screenGeometry();
    const int top = screen.height() - Form1->height();
    const int left = roundHalfEven(screen.width() / 2.0) - roundHalfEven(Form1->width() / 2.0);
    Form1->move(screen.x() + left, screen.y() + top);
    Form1->raise();
    raise();
    const bool show = Form3->isHidden() && Form2->isHidden() && Form3->CheckBox2->isChecked();
    Form1->setVisible(show);
    if (Form2->isVisible())
        Form2->raise();
}

void TForm4::placePanel()
{
    const QRect screen = screenGeometry();
    move(screen.x() + flx, screen.y() + screen.height() / 2 - 170);
}
