/*
 * Tells which key events press a control and paints the frame of the focused one.
 */
#include "ui/focus_mark.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

bool isPressKey(const QKeyEvent& event)
{
    const int key = event.key();
    // Enter on the keypad arrives with KeypadModifier set, so that bit is masked out first.
    return (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
           (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

void drawFocusMark(QWidget& widget)
{
    QPainter p(&widget);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(widget.palette().color(QPalette::Highlight), 2, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(widget.rect()).adjusted(1, 1, -1, -1), 3, 3);
}
