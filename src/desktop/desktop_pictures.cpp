/*
 * Draws the logo and the three panel buttons with QPainter, without image files. The logo and the
 * bells button share drawBell(), which works in fixed coordinates that each caller scales to its
 * own size. panelButtonPicture() paints in layers: the blue tile, the white symbol chosen by the
 * button, then the caption at the foot.
 */
#include "desktop/desktop_pictures.h"

#include "ui/pictures.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor kBlue(0xFF0061B0);
const QColor kBlueEdge(0xFF004A87);

// The bell of logo.ico, drawn in a 64 × 64 box: a dome, its rim and the clapper.
void drawBell(QPainter& p, const QColor& colour)
{
    QPainterPath dome;
    dome.moveTo(20, 42);
    dome.quadTo(20, 18, 32, 16);
    dome.quadTo(44, 18, 44, 42);
    dome.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(dome);
    p.drawRect(QRectF(16, 42, 32, 4));
    p.drawEllipse(QPointF(32, 50), 4, 4);
}
} // namespace

QPixmap logoPixmap(int size)
{
    QPixmap pixmap = transparentPixmap(QSize(size, size));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on coordinates are in the 64-unit box. The divisor is a double on purpose: size 16
    // gives 0.25, where whole-number division would give 0 and draw nothing.
    p.scale(size / 64.0, size / 64.0);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(32, 32), 30, 30);
    drawBell(p, Qt::white);
    return pixmap;
}

namespace {
// A table: a header band over a grid of three columns and three rows.
void drawTimetableSymbol(QPainter& p, const QRectF& box)
{
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box, 3, 3);
    p.fillRect(QRectF(box.left(), box.top(), box.width(), box.height() / 4), Qt::white);
    for (int i = 1; i < 3; ++i) {
        const qreal x = box.left() + box.width() * i / 3;
        p.drawLine(QPointF(x, box.top()), QPointF(x, box.bottom()));
        const qreal y = box.top() + box.height() / 4 + box.height() * 3 / 4 * i / 3;
        p.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
    }
}

// A plate between a fork and a knife.
void drawMenuSymbol(QPainter& p, const QRectF& box)
{
    const QPointF centre = box.center();
    const qreal radius = box.height() / 2;
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);
    p.drawEllipse(centre, radius * 0.6, radius * 0.6);
    const qreal forkX = centre.x() - radius - 9;
    const qreal knifeX = centre.x() + radius + 9;
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(forkX, box.top()), QPointF(forkX, box.bottom()));
    for (int prong : {-3, 3})
        p.drawLine(QPointF(forkX + prong, box.top()), QPointF(forkX + prong, box.top() + 9));
    p.drawLine(QPointF(forkX - 3, box.top() + 9), QPointF(forkX + 3, box.top() + 9));
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(knifeX, box.top()), QPointF(knifeX, box.bottom()));
}

void drawBellSymbol(QPainter& p, const QRectF& box)
{
    p.save();
    // Puts the point (32, 33) of the bell's drawing on the centre of the box, with 44 of its units
    // filling the height. A box 44 high gives scale 1. save() and restore() keep this transform
    // away from the caption drawn next.
    p.translate(box.center() - QPointF(32 * box.height() / 44, 33 * box.height() / 44));
    p.scale(box.height() / 44, box.height() / 44);
    drawBell(p, Qt::white);
    p.restore();
}

// The caption at the foot of the tile, kept inside `room`: a font that makes it wider is drawn a
// size smaller, so that no letter peeks out beside the panel while it is in.
void drawCaption(QPainter& p, const QRectF& room, const QString& text)
{
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(13);
    // Goes from 13 pixels down to 8 at the least; at 8 the text is drawn even if it is still wider
    // than the room.
    while (font.pixelSize() > 8 && QFontMetricsF(font).horizontalAdvance(text) > room.width())
        font.setPixelSize(font.pixelSize() - 1);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(room.left(), room.bottom() - 30, room.width(), 24), Qt::AlignCenter, text);
}

QString caption(PanelButton button)
{
    switch (button) {
    case PanelButton::Timetable:
        return QStringLiteral("Расписание");
    case PanelButton::Menu:
        return QStringLiteral("Меню");
    case PanelButton::Bells:
        return QStringLiteral("Звонки");
    }
    return {};
}
} // namespace

QIcon builtInLogo()
{
    QIcon icon;
    // Several sizes are drawn so that small icons are sharp and not scaled down from a large one.
    for (int size : {16, 22, 24, 32, 48, 64})
        icon.addPixmap(logoPixmap(size));
    return icon;
}

QPixmap panelButtonPicture(PanelButton button)
{
    QPixmap pixmap = transparentPixmap(kPanelButtonSize);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset leaves room for the 2-pixel edge, half of which falls outside the rectangle; a
    // button of 105 × 100 gets a tile of 103 × 96.
    const QRectF tile(1, 2, kPanelButtonSize.width() - 2, kPanelButtonSize.height() - 4);
    p.setPen(QPen(kBlueEdge, 2));
    p.setBrush(kBlue);
    p.drawRoundedRect(tile, 12, 12);

    const QRectF symbol(tile.center().x() - 24, tile.top() + 14, 48, 44);
    switch (button) {
    case PanelButton::Timetable:
        drawTimetableSymbol(p, symbol);
        break;
    case PanelButton::Menu:
        drawMenuSymbol(p, symbol.adjusted(8, 6, -8, -6));
        break;
    case PanelButton::Bells:
        drawBellSymbol(p, symbol);
        break;
    }
    // The margin is taken from both sides, though only the right one stays visible, to keep the
    // caption centred: 103 - 2 × 10 leaves 83 pixels for the text.
    drawCaption(p, tile.adjusted(kPanelSliver + 2, 0, -kPanelSliver - 2, 0), caption(button));
    return pixmap;
}
