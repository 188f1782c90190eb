/*
 * Shows the user's messages in one small window and watches the tray menu. Soob stores the text
 * and the kind, takes Form2 and Form3 off the top so that they can't cover the message, and
 * returns at once. closeEvent puts both back on top and then acts on the stored kind. Apart from
 * that, a one-second timer keeps Form4's Timer3 stopped while IsMenuOpen is set.
 */
#include "app/form6.h"
#include "app/notice_window.h"
#include "app/user_message.h"

#include "ui/screen.h"

#include "app/shared_state.h"
#include "desktop/form4.h"
#include "settings/form3.h"
#include "timetable/form2.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <unistd.h>

TForm6* Form6 = nullptr;

namespace {
void setStaysOnTop(QWidget* w, bool onTop)
{
    // A null widget is ignored. One without a native window has nothing on screen to bring back,
    // so setting the flag is enough.
    if (!w || w->testAttribute(Qt::WA_WState_Created) == false) {
        if (w)
            w->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        return;
    }
    // Read before the flag changes: afterwards a hidden window would answer false and stay hidden.
    const bool wasVisible = w->isVisible();
    w->setWindowFlag(Qt::WindowStaysOnTopHint, onTop); // hides the window on some platforms
    if (wasVisible)
        w->show();
}
} // namespace

TForm6::TForm6(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      Label1(new QLabel(QStringLiteral("Сообщение"), this)),
      Button1(new QPushButton(QStringLiteral("Понятно"), this)), LabError(new QLabel(this)),
      Timer1(new QTimer(this)), endProcess([] { ::_exit(0); })
{
    Form6 = this;
    setWindowTitle(QStringLiteral("Информация"));
    setFixedSize(237, 142);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black); // on the white whatever the theme's text colour
    setPalette(pal);
    Label1->setGeometry(0, 0, 237, 104);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setTextFormat(Qt::PlainText);
    // Centred by integer division: (237 - 90) / 2 = 73, which leaves 73 pixels on the left and 74
    // on the right.
    Button1->setGeometry((237 - 90) / 2, 108, 90, 26);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);
    centerOnScreen(this);
    keepFrameInScreen(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TForm6::Timer1Timer);
    Timer1->start();
    // The sink passes no kind, so er is 0 and such a message can't end the process.
    setUserMessageSink([](const QString& text) { showMessage(text); });
    setUserNoticeSink([](const QString& text) { showNotice(text); });
}

void TForm6::Soob(const QString& s, int er)
{
    LabError->setText(QString::number(er));
    Label1->setText(s);
    if (Form2 && Form2->isVisible())
        setStaysOnTop(Form2, false);
    if (Form3 && Form3->isVisible())
        setStaysOnTop(Form3, false);
    show();
    raise();
}

void TForm6::closeEvent(QCloseEvent* event)
{
    setStaysOnTop(Form2, true);
    setStaysOnTop(Form3, true);
    if (LabError->text() == u"1") {
        // The default _exit(0) doesn't return and runs no destructors or exit handlers; a
        // replacement may return.
        endProcess();
        return;
    }
    event->accept();
}

void TForm6::Timer1Timer()
{
    if (!Form4)
        return;
    if (IsMenuOpen)
        Form4->Timer3->stop();
    else if (!Form4->Timer3->isActive())
        Form4->Timer3->start();
}

void showMessage(const QString& s, int er)
{
    if (Form6)
        Form6->Soob(s, er);
}
