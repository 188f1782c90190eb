#include "status_strip/status_strip.h"

#include "status_strip/arrow_images.h"
#include "bells/bell_engine.h"
#include "bells/weekday.h"

#include <QApplication>
#include <QCloseEvent>

StatusStrip* statusStrip = nullptr;

namespace {
constexpr int kWidth = 302;
constexpr int kHeight = 40;
constexpr int kArrowWidth = 15;
constexpr int kArrowHeight = 36;
} // namespace

StatusStrip::StatusStrip(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      statusText(new FittingLabel(QStringLiteral("Перейдите в настройки"), this)), whiteLeftArrow(new ClickableImage(this)),
      whiteRightArrow(new ClickableImage(this)), blackLeftArrow(new ClickableImage(this)), blackRightArrow(new ClickableImage(this))
{
    statusStrip = this;
    setWindowTitle(QStringLiteral("Время"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(kWidth, kHeight);
    statusText->setGeometry(kArrowWidth, 0, kWidth - 2 * kArrowWidth, kHeight);
    statusText->setAlignment(Qt::AlignCenter);
    statusText->setTextFormat(Qt::PlainText);
    QFont font = statusText->font();
    font.setBold(true);
    font.setPixelSize(13);
    statusText->setFont(font);
    const int arrowTop = (kHeight - kArrowHeight) / 2;
    const struct {
        ClickableImage* image;
        bool white;
        bool right;
    } arrows[] = {{whiteLeftArrow, true, false}, {whiteRightArrow, true, true}, {blackLeftArrow, false, false}, {blackRightArrow, false, true}};
    for (const auto& a : arrows) {
        a.image->setPixmap(arrowPixmap(a.white, a.right, QSize(kArrowWidth, kArrowHeight)));
        a.image->setGeometry(a.right ? kWidth - kArrowWidth : 0, arrowTop, kArrowWidth, kArrowHeight);
        a.image->setCursor(Qt::PointingHandCursor);
        a.image->hide();
        connect(a.image, &ClickableImage::clicked, this, a.right ? &StatusStrip::showNextScheme : &StatusStrip::showPreviousScheme);
    }
}


void StatusStrip::showPreviousScheme() { bellEngine->previousScheme(); }

void StatusStrip::showNextScheme() { bellEngine->nextScheme(); }

void StatusStrip::showStatus(const QString& text)
{
    // Repaint only when the text changes: the strip is drawn once a second all day long.
    if (statusText->text() != text)
        statusText->setText(text);
}

void StatusStrip::applyTextColour(bool white)
{
    whiteLeftArrow->setVisible(white);
    whiteRightArrow->setVisible(white);
    blackLeftArrow->setVisible(!white);
    blackRightArrow->setVisible(!white);
    QPalette pal = statusText->palette();
    pal.setColor(QPalette::WindowText, white ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x02, 0x02, 0x02));
    statusText->setPalette(pal);
}

void StatusStrip::hideArrows()
{
    for (QLabel* image : {whiteLeftArrow, whiteRightArrow, blackLeftArrow, blackRightArrow})
        image->hide();
}

void StatusStrip::closeEvent(QCloseEvent* event)
{
    event->accept();
    QApplication::quit();
}
