#include "messages/message_window.h"
#include "messages/notice_window.h"
#include "ui/user_message.h"

#include "ui/screen.h"

#include "app/shared_state.h"
#include "side_panel/side_panel.h"
#include "settings/settings_window.h"
#include "timetable/timetable_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <unistd.h>

MessageWindow* messageWindow = nullptr;

namespace {
void setStaysOnTop(QWidget* w, bool onTop)
{
    if (!w || w->testAttribute(Qt::WA_WState_Created) == false) {
        if (w)
            w->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        return;
    }
    const bool wasVisible = w->isVisible();
    w->setWindowFlag(Qt::WindowStaysOnTopHint, onTop); // hides the window on some platforms
    if (wasVisible)
        w->show();
}
} // namespace

MessageWindow::MessageWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      messageText(new QLabel(QStringLiteral("Сообщение"), this)),
      okButton(new QPushButton(QStringLiteral("Понятно"), this)), errorMark(new QLabel(this)),
      autoCloseTimer(new QTimer(this)), endProcess([] { ::_exit(0); })
{
    messageWindow = this;
    setWindowTitle(QStringLiteral("Информация"));
    setFixedSize(237, 142);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black); // on the white whatever the theme's text colour
    setPalette(pal);
    messageText->setGeometry(0, 0, 237, 104);
    messageText->setAlignment(Qt::AlignCenter);
    messageText->setWordWrap(true);
    messageText->setTextFormat(Qt::PlainText);
    okButton->setGeometry((237 - 90) / 2, 108, 90, 26);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QWidget::close);
    centerOnScreen(this);
    keepFrameInScreen(this);
    autoCloseTimer->setInterval(1000);
    connect(autoCloseTimer, &QTimer::timeout, this, &MessageWindow::autoClose);
    autoCloseTimer->start();
    setUserMessageSink([](const QString& text) { showMessage(text); });
    setUserNoticeSink([](const QString& text) { showNotice(text); });
}

void MessageWindow::tell(const QString& s, int er)
{
    errorMark->setText(QString::number(er));
    messageText->setText(s);
    if (openTimetableWindow && openTimetableWindow->isVisible())
        setStaysOnTop(openTimetableWindow, false);
    if (isSettingsWindowOpen())
        setStaysOnTop(openSettingsWindow, false);
    show();
    raise();
}

void MessageWindow::closeEvent(QCloseEvent* event)
{
    setStaysOnTop(openTimetableWindow, true);
    setStaysOnTop(openSettingsWindow, true);
    if (errorMark->text() == u"1") {
        endProcess();
        return;
    }
    event->accept();
}

void MessageWindow::autoClose()
{
    if (!sidePanel)
        return;
    if (trayMenuOpen)
        sidePanel->placementTimer->stop();
    else if (!sidePanel->placementTimer->isActive())
        sidePanel->placementTimer->start();
}

void showMessage(const QString& s, int er)
{
    if (messageWindow)
        messageWindow->tell(s, er);
}
