#include "status_strip/status_strip.h"

#include "status_strip/arrow_images.h"
#include "bells/bell_engine.h"
#include "ui/window_system.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <algorithm>

StatusStrip* statusStrip = nullptr;

namespace {
constexpr QSize kSmallest(302, 40);
constexpr int kArrowWidth = 15;
constexpr int kArrowHeight = 36;
constexpr int kSmallestTextPixels = 13;
constexpr qreal kCornerRadius = 6;
// Room above and below the two lines.
constexpr int kTextMargin = 2;
// How much of the backing covers the desktop where a compositor shows it through: enough that a
// desktop of the text's own colour behind it still leaves the text readable.
constexpr int kFaintAlpha = 160;

const QColor kWhiteText(0xFF, 0xFF, 0xFF);
const QColor kBlackText(0x02, 0x02, 0x02);
const QColor kDarkBacking(0x20, 0x20, 0x20);
const QColor kLightBacking(0xF0, 0xF0, 0xF0);

// The strip's lines: bold, in the desktop's font, and never smaller than the strip was drawn.
QFont stripFont()
{
    QFont font = QApplication::font();
    font.setBold(true);
    if (QFontInfo(font).pixelSize() < kSmallestTextPixels)
        font.setPixelSize(kSmallestTextPixels);
    return font;
}

QPainterPath roundedOutline(const QRectF& rect)
{
    QPainterPath path;
    path.addRoundedRect(rect, kCornerRadius, kCornerRadius);
    return path;
}
} // namespace

StatusStrip::StatusStrip(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      statusText(new StatusLines(QStringLiteral("Перейдите в настройки"), this)), whiteLeftArrow(new ClickableImage(this)),
      whiteRightArrow(new ClickableImage(this)), blackLeftArrow(new ClickableImage(this)), blackRightArrow(new ClickableImage(this))
{
    statusStrip = this;
    setWindowTitle(QStringLiteral("Время"));
    setAttribute(Qt::WA_TranslucentBackground);
    statusText->setAlignment(Qt::AlignCenter);
    statusText->setTextFormat(Qt::PlainText);
    statusText->setFont(stripFont());
    const struct {
        ClickableImage* image;
        bool white;
        bool right;
    } arrows[] = {{whiteLeftArrow, true, false}, {whiteRightArrow, true, true}, {blackLeftArrow, false, false}, {blackRightArrow, false, true}};
    for (const auto& a : arrows) {
        a.image->setPixmap(arrowPixmap(a.white, a.right, QSize(kArrowWidth, kArrowHeight)));
        a.image->setCursor(Qt::PointingHandCursor);
        a.image->hide();
        connect(a.image, &ClickableImage::clicked, this, a.right ? &StatusStrip::showNextScheme : &StatusStrip::showPreviousScheme);
    }
    composited_ = compositorRuns();
    restoreSize();
}


void StatusStrip::showPreviousScheme() { bellEngine->previousScheme(); }

void StatusStrip::showNextScheme() { bellEngine->nextScheme(); }

void StatusStrip::showStatus(const QString& text)
{
    statusText->setSchemeName(bellEngine ? bellEngine->todaysScheme() : QString());
    // Repaint only when the text changes: the strip is drawn once a second all day long.
    if (statusText->text() == text)
        return;
    statusText->setText(text);
    widenFor(statusText->widthWanted());
}

void StatusStrip::restoreSize()
{
    const int textHeight = 2 * QFontMetrics(statusText->font()).lineSpacing() + 2 * kTextMargin;
    takeSize({kSmallest.width(), std::max(kSmallest.height(), textHeight)});
    widenFor(statusText->widthWanted());
}

// Only ever wider, and no wider than the screen: a strip that followed each line's width would
// jump about every minute.
void StatusStrip::widenFor(int textWidth)
{
    const int wanted = textWidth + 2 * kArrowWidth;
    if (wanted <= width())
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    takeSize({screen ? std::min(wanted, screen->geometry().width()) : wanted, height()});
}

// The lines between the arrows, the arrows at the ends, halfway up.
void StatusStrip::takeSize(QSize size)
{
    setFixedSize(size);
    statusText->setGeometry(kArrowWidth, 0, width() - 2 * kArrowWidth, height());
    const int arrowTop = (height() - kArrowHeight) / 2;
    for (ClickableImage* image : {whiteLeftArrow, blackLeftArrow})
        image->setGeometry(0, arrowTop, kArrowWidth, kArrowHeight);
    for (ClickableImage* image : {whiteRightArrow, blackRightArrow})
        image->setGeometry(width() - kArrowWidth, arrowTop, kArrowWidth, kArrowHeight);
    shapeCorners();
}

void StatusStrip::applyTextColour(bool white)
{
    whiteText_ = white;
    whiteLeftArrow->setVisible(white);
    whiteRightArrow->setVisible(white);
    blackLeftArrow->setVisible(!white);
    blackRightArrow->setVisible(!white);
    QPalette pal = statusText->palette();
    pal.setColor(QPalette::WindowText, white ? kWhiteText : kBlackText);
    statusText->setPalette(pal);
    update();
}

void StatusStrip::hideArrows()
{
    for (QLabel* image : {whiteLeftArrow, whiteRightArrow, blackLeftArrow, blackRightArrow})
        image->hide();
}

void StatusStrip::setComposited(bool composited)
{
    if (composited == composited_)
        return;
    composited_ = composited;
    shapeCorners();
    update();
}

// Without a compositor the transparent corners would come out black: the window's shape leaves them out.
void StatusStrip::shapeCorners()
{
    if (composited_)
        clearMask();
    else
        setMask(QRegion(roundedOutline(rect()).toFillPolygon().toPolygon()));
}

QColor StatusStrip::backing() const
{
    QColor colour = whiteText_ ? kDarkBacking : kLightBacking;
    if (composited_)
        colour.setAlpha(kFaintAlpha);
    return colour;
}

void StatusStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Without a compositor the edge is the window's shape, which has no half-covered pixels.
    painter.setRenderHint(QPainter::Antialiasing, composited_);
    painter.setPen(Qt::NoPen);
    painter.setBrush(backing());
    painter.drawPath(roundedOutline(rect()));
}

void StatusStrip::closeEvent(QCloseEvent* event)
{
    event->accept();
    QApplication::quit();
}
