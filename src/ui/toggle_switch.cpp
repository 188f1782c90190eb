/*
 * Paints the switch from the knob's position and turns mouse and key input into one signal,
 * released, leaving the knob where it is until the owner calls setKnobX.
 */
#include "ui/toggle_switch.h"

#include "ui/focus_mark.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

ToggleSwitch::ToggleSwitch(QWidget* parent) : QWidget(parent)
{
    setFixedSize(56, 22);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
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
    // Half a pixel in, the 1 px outline falls on whole pixels.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF0061B0));
    p.drawEllipse(QRectF(knobX_, (height() - kKnobSize) / 2.0, kKnobSize, kKnobSize));
    p.end();
    if (hasFocus())
        drawFocusMark(*this);
}

void ToggleSwitch::mouseReleaseEvent(QMouseEvent* event)
{
    emit released(int(event->position().x()));
}

void ToggleSwitch::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space) {
        QWidget::keyPressEvent(event);
        return;
    }
    // With a width of 56, a knob at 2 has its middle at 11, left of 28, so 56 is reported; at 36
    // the middle is 45 and 0 is reported.
    const bool knobOnRight = knobX_ + kKnobSize / 2 > width() / 2;
    emit released(knobOnRight ? 0 : width());
}
