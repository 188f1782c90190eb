#include "messages/message_window.h"
#include "messages/notice_window.h"
#include "ui/user_message.h"

#include "ui/screen.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <unistd.h>

MessageWindow* messageWindow = nullptr;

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
    autoCloseTimer->start();
    setUserMessageSink([](const QString& text) { showMessage(text); });
    setUserNoticeSink([](const QString& text) { showNotice(text); });
}

void MessageWindow::tell(const QString& s, int er)
{
    errorMark->setText(QString::number(er));
    messageText->setText(s);
    emit aboutToShow();
    show();
    raise();
}

void MessageWindow::closeEvent(QCloseEvent* event)
{
    emit closing();
    if (errorMark->text() == u"1") {
        endProcess();
        return;
    }
    event->accept();
}

void showMessage(const QString& s, int er)
{
    if (messageWindow)
        messageWindow->tell(s, er);
}
