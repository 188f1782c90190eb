/*
 * Paints its fill and border without QFrame's own painting, so a frame style does not show.
 */
#include "ui/filled_box.h"

#include <QPainter>

FilledBox::FilledBox(QWidget* parent) : QFrame(parent) {}

void FilledBox::setCornerRadius(int radius)
{
    radius_ = radius;
    update();
}

void FilledBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, radius_ > 0);
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    p.setBrush(palette().base());
    // An antialiased 1 px line is centred on its path; half a pixel inward keeps it sharp.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (radius_ > 0)
        p.drawRoundedRect(box, radius_, radius_);
    else
        p.drawRect(box);
}
