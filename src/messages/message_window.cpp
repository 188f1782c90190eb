#include "messages/message_window.h"
#include "messages/notice_window.h"
#include "ui/user_message.h"

#include "ui/screen.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include <unistd.h>

MessageWindow* messageWindow = nullptr;

namespace {
// The measure of a message, in average letters: a short one still makes a window wide enough for
// its title, a long one wraps at a width that reads well.
constexpr int kShortestLine = 30;
constexpr int kLongestLine = 50;

int textWidth(const QLabel* label)
{
    const QFontMetrics metrics = label->fontMetrics();
    int longest = 0;
    for (const QString& line : QString(label->text()).remove(u'\r').split(u'\n'))
        longest = std::max(longest, metrics.horizontalAdvance(line));
    return std::clamp(longest, metrics.averageCharWidth() * kShortestLine, metrics.averageCharWidth() * kLongestLine);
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
    errorMark->hide();
    messageText->setAlignment(Qt::AlignCenter);
    messageText->setWordWrap(true);
    messageText->setTextFormat(Qt::PlainText);
    okButton->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(messageText, 1);
    layout->addWidget(okButton, 0, Qt::AlignHCenter);
    connect(okButton, &QPushButton::clicked, this, &QWidget::close);
    keepFrameInScreen(this);
    autoCloseTimer->setInterval(1000);
    autoCloseTimer->start();
    setUserMessageSink([](const QString& text) { showMessage(text); });
    setUserNoticeSink([](const QString& text) { showNotice(text); });
}

void MessageWindow::tell(const QString& s, int er)
{
    const Message message{s, er};
    if (!isVisible()) {
        present(message);
        return;
    }
    // The same message again says nothing new while it is still in sight or still to come; so a
    // message repeated all day long while nobody is at the screen waits there once.
    const Message shown{messageText->text(), errorMark->text().toInt()};
    if (message != shown && !waiting_.contains(message))
        waiting_.append(message);
}

void MessageWindow::present(const Message& message)
{
    errorMark->setText(QString::number(message.kind));
    messageText->setText(message.text);
    messageText->setMinimumWidth(textWidth(messageText));
    emit aboutToShow();
    adjustSize();
    centerOnScreen(this);
    show();
    raise();
    activateWindow();
}

void MessageWindow::closeEvent(QCloseEvent* event)
{
    if (errorMark->text() == u"1") {
        emit closing();
        waiting_.clear(); // the program ends: nothing behind this message is shown
        endProcess();
        return;
    }
    if (!waiting_.isEmpty()) {
        // The next message takes the window's place at once: the user closes each one in turn.
        event->ignore();
        present(waiting_.takeFirst());
        return;
    }
    emit closing();
    event->accept();
}

void showMessage(const QString& s, int er)
{
    if (messageWindow)
        messageWindow->tell(s, er);
}
