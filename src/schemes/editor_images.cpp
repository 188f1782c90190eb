/*
 * Draws three small icons in code on transparent pixmaps. Each function makes its own pixmap and
 * has startDrawing set up the painter before any shape, and later shapes cover earlier ones.
 */
#include "schemes/editor_images.h"

#include "ui/pictures.h"

#include <QPainter>

namespace {
const QColor kBlue(0x00, 0x61, 0xB0);

void startDrawing(QPainter& p, QPixmap& pixmap)
{
    p.begin(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kBlue, 2));
}

// The blue band is filled last, so it covers the top of the outline.
void sheet(QPainter& p, QRectF r)
{
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, 2, 2);
    p.fillRect(QRectF(r.left(), r.top(), r.width(), 5), kBlue);
}
} // namespace

QPixmap copyDayPixmap()
{
    QPixmap pixmap = transparentPixmap(QSize(32, 32));
    QPainter p;
    startDrawing(p, pixmap);
    sheet(p, QRectF(3, 3, 18, 18));
    // Shifted 8 px right and down, this sheet hides the first one's lower right corner.
    sheet(p, QRectF(11, 11, 18, 18));
    return pixmap;
}

QPixmap clipboardPixmap()
{
    QPixmap pixmap = transparentPixmap(QSize(32, 32));
    QPainter p;
    startDrawing(p, pixmap);
    p.setBrush(QColor(0xF4, 0xE3, 0xC1));
    p.drawRoundedRect(QRectF(5, 5, 22, 25), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 10, 14, 16));
    // Lines at 14, 18 and 22 cut the 16 px high page into four equal rows.
    for (int y = 14; y <= 22; y += 4)
        p.drawLine(QPointF(9, y), QPointF(23, y));
    p.drawLine(QPointF(16, 10), QPointF(16, 26));
    p.fillRect(QRectF(11, 2, 10, 5), kBlue);
    return pixmap;
}

QPixmap addSchemePixmap()
{
    QPixmap pixmap = transparentPixmap(QSize(24, 24));
    QPainter p;
    startDrawing(p, pixmap);
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(2, 2, 20, 20));
    // The pen turns white only after the disc has its blue outline.
    p.setPen(QPen(Qt::white, 3));
    p.drawLine(QPointF(12, 7), QPointF(12, 17));
    p.drawLine(QPointF(7, 12), QPointF(17, 12));
    return pixmap;
}
