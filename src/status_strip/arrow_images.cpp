/*
 * Paints the status window's arrows as antialiased triangles on a transparent pixmap, each with a
 * half-transparent outline of the opposite shade.
 */
#include "status_strip/arrow_images.h"

#include <QPainter>
#include <QPolygonF>

QPixmap arrowPixmap(bool white, bool pointsRight, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal tip = pointsRight ? w - 2 : 2;
    const qreal back = pointsRight ? 3 : w - 3;
    // A 15 by 36 arrow pointing right gets the corners (3, 9), (13, 18) and (3, 27).
    const QPolygonF triangle{QPointF(back, h * 0.25), QPointF(tip, h / 2), QPointF(back, h * 0.75)};
    p.setPen(QPen(white ? QColor(0x40, 0x40, 0x40, 0x80) : QColor(0xFF, 0xFF, 0xFF, 0x80), 1));
    p.setBrush(white ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x02, 0x02, 0x02));
    p.drawPolygon(triangle);
    return pixmap;
}
