/*
 * Paints the two source pictures with QPainter, each on its own transparent pixmap. Both go
 * through startDrawing first, so they share the smooth edges, the blue outline and the white fill,
 * and a change there alters both.
 */
#include "settings/source_pictures.h"

#include "ui/pictures.h"

#include <QPainter>

namespace {
const QColor kBlue(0x00, 0x61, 0xB0);
const QColor kGreen(0x0D, 0xB0, 0x00);
constexpr QSize kSize(45, 45);

void startDrawing(QPainter& p, QPixmap& pixmap)
{
    p.begin(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kBlue, 2));
    p.setBrush(Qt::white);
}
} // namespace

QPixmap serverPixmap()
{
    QPixmap pixmap = transparentPixmap(kSize);
    QPainter p;
    startDrawing(p, pixmap);
    p.drawRoundedRect(QRectF(11, 3, 23, 39), 3, 3);
    // Three rows, at y 9, 18 and 27: the lines lie at 13, 22 and 31, each with a green square to
    // its right.
    for (int y = 9; y <= 27; y += 9) {
        p.drawLine(QPointF(15, y + 4), QPointF(25, y + 4));
        p.fillRect(QRectF(27, y + 2, 3, 3), kGreen);
    }
    return pixmap;
}

QPixmap localPixmap()
{
    QPixmap pixmap = transparentPixmap(kSize);
    QPainter p;
    startDrawing(p, pixmap);
    p.drawRoundedRect(QRectF(3, 6, 39, 26), 3, 3);
    p.fillRect(QRectF(8, 11, 29, 16), QColor(0xD6, 0xE9, 0xF8));
    p.drawLine(QPointF(22.5, 32), QPointF(22.5, 38));
    p.drawLine(QPointF(13, 39), QPointF(32, 39));
    return pixmap;
}
