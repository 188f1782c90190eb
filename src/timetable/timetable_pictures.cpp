/*
 * Paints an animation's frames and two button pictures with QPainter. Each call starts from a new
 * transparent pixmap and paints from back to front, so later shapes cover earlier ones. A frame
 * depends on its number alone, so frames can be made in any order and kept.
 */
#include "timetable/timetable_pictures.h"

#include "ui/pictures.h"

#include <QPainter>
#include <QtMath>

namespace {
const QColor kBlue(0xFF0061B0);
const QColor kGrey(0xFF9E9E9E);
const QColor kGreen(0xFF0DB000);

void drawSheet(QPainter& p, const QRectF& sheet)
{
    p.setPen(QPen(kGrey, 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(sheet, 3, 3);
    // Faint ruled lines of a page with nothing written on it.
    p.setPen(QPen(QColor(0xFFDDE6EE), 1));
    // For the sheet used below, from 40 to 112, the lines fall at 52, 61 and so on to 97; 106 is
    // already excluded.
    for (qreal y = sheet.top() + 12; y < sheet.bottom() - 6; y += 9)
        p.drawLine(QPointF(sheet.left() + 6, y), QPointF(sheet.right() - 6, y));
}

void drawMagnifier(QPainter& p, const QPointF& centre, qreal angle)
{
    const qreal radius = 9;
    // The handle starts on the rim and is drawn first, so the lens outline covers its inner end.
    // As y grows downwards, an angle of 45 degrees points to the lower right.
    const QPointF handleStart = centre + QPointF(qCos(angle), qSin(angle)) * radius;
    const QPointF handleEnd = centre + QPointF(qCos(angle), qSin(angle)) * (radius + 12);
    p.setPen(QPen(kBlue, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(handleStart, handleEnd);
    p.setPen(QPen(kBlue, 3));
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(centre, radius, radius);
}
} // namespace

QPixmap emptyPanelFrame(int number)
{
    QPixmap pixmap = transparentPixmap(kEmptyPanelFrameSize);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawSheet(p, QRectF(4, 40, 42, 72));
    // The glass walks down the sheet in a gentle zigzag and tilts its handle as it goes.
    const qreal t = qreal(number) / (kEmptyPanelFrames - 1);
    // Two full waves: x swings between 13 and 37 while y goes from 14 to 90.
    const qreal x = 25 + 12 * qSin(t * 4 * M_PI);
    const qreal y = 14 + t * 76;
    // One swing of about 29 degrees either side of 45.
    drawMagnifier(p, QPointF(x, y), M_PI / 4 + 0.5 * qSin(t * 2 * M_PI));
    return pixmap;
}

QPixmap freeRoomsPicture()
{
    QPixmap pixmap = transparentPixmap(QSize(33, 33));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kBlue, 2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 3, 17, 27)); // door frame
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(21, 17), 1.8, 1.8); // handle
    p.setPen(QPen(kGreen, 2));
    p.drawLine(QPointF(3, 30), QPointF(30, 30)); // threshold
    return pixmap;
}

QPixmap copyPicture()
{
    QPixmap pixmap = transparentPixmap(QSize(22, 33));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kBlue, 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(2, 7, 12, 15), 2, 2);
    // Drawn second, its white fill hides the corner of the first sheet where they overlap.
    p.drawRoundedRect(QRectF(8, 12, 12, 15), 2, 2);
    return pixmap;
}
