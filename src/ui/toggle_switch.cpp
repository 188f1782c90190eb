#include "ui/toggle_switch.h"

#include <QMouseEvent>
#include <QPainter>

ToggleSwitch::ToggleSwitch(QWidget* parent) : QWidget(parent)
{
    setFixedSize(56, 22);
    setCursor(Qt::PointingHandCursor);
}

void ToggleSwitch::setKnobX(int x)
{
    knobX_ = x;
    update();
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xFF0061B0), 1));
    p.setBrush(QColor(0xFFE6EEF7));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF0061B0));
    p.drawEllipse(QRectF(knobX_, (height() - kKnobSize) / 2.0, kKnobSize, kKnobSize));
}

void ToggleSwitch::mouseReleaseEvent(QMouseEvent* event)
{
    emit released(int(event->position().x()));
}
