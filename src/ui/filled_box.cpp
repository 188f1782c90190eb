#include "ui/filled_box.h"

#include <QPainter>

FilledBox::FilledBox(QWidget* parent) : QFrame(parent) {}

void FilledBox::setFill(QColor colour)
{
    if (fill_ == colour)
        return;
    fill_ = colour;
    update();
}

void FilledBox::setStroke(QColor colour)
{
    if (stroke_ == colour)
        return;
    stroke_ = colour;
    update();
}

void FilledBox::setCornerRadius(int radius)
{
    radius_ = radius;
    update();
}

void FilledBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, radius_ > 0);
    p.setPen(stroke_.alpha() == 0 ? QPen(Qt::NoPen) : QPen(stroke_, 1));
    p.setBrush(fill_);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (radius_ > 0)
        p.drawRoundedRect(box, radius_, radius_);
    else
        p.drawRect(box);
}
