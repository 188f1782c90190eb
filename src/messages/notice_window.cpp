#include "messages/notice_window.h"

#include "status_strip/status_strip.h"
#include "ui/screen.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
NoticeWindow* window = nullptr;
// Room between the note and the screen's edge or the status window.
constexpr int kMargin = 8;
constexpr int kLettersInALine = 36;
} // namespace

NoticeWindow::NoticeWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      textLabel(new QLabel(this)), closeButton(new QPushButton(QStringLiteral("Понятно"), this))
{
    setObjectName(QStringLiteral("notice"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Информация"));
    setAutoFillBackground(true);
    textLabel->setWordWrap(true);
    textLabel->setTextFormat(Qt::PlainText);
    // Reached by Tab once the user brings the note forward, never taken by a click or a showing.
    closeButton->setFocusPolicy(Qt::TabFocus);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(textLabel);
    layout->addWidget(closeButton, 0, Qt::AlignRight);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::hide);
}

void NoticeWindow::showNotice(const QString& text)
{
    textLabel->setText(text);
    // The lines wrap at a width that reads well; the label is given the height they need there,
    // which a window's own size adjustment does not always ask a wrapping text for.
    ensurePolished();
    const int width = textLabel->fontMetrics().averageCharWidth() * kLettersInALine;
    textLabel->setMinimumSize(width, textLabel->heightForWidth(width));
    adjustSize();
    placeAtTheSide();
    show();
}

void NoticeWindow::placeAtTheSide()
{
    const QRect area = availableArea();
    int bottom = area.bottom() - kMargin;
    // The status window stands at the bottom once it is placed; while it is still elsewhere (at a
    // start) it is no edge to keep clear of.
    if (statusStrip && statusStrip->isVisible() && area.contains(statusStrip->geometry()))
        bottom = statusStrip->geometry().top() - kMargin;
    move(area.right() - kMargin - width() + 1, std::max(area.top() + kMargin, bottom - height() + 1));
}

void showNotice(const QString& text)
{
    if (!window)
        window = new NoticeWindow;
    window->showNotice(text);
}

NoticeWindow* noticeWindowIfMade() { return window; }
