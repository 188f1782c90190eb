/*
 * Turns a label into a control: a left release inside it or a press key emits clicked(), and other
 * keys go on to QLabel.
 */
#include "ui/clickable_image.h"

#include "ui/focus_mark.h"

#include <QKeyEvent>
#include <QMouseEvent>

ClickableImage::ClickableImage(QWidget* parent) : QLabel(parent) { setFocusPolicy(Qt::TabFocus); }

void ClickableImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (isEnabled() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void ClickableImage::keyPressEvent(QKeyEvent* event)
{
    if (isPressKey(*event))
        emit clicked();
    else
        QLabel::keyPressEvent(event);
}

void ClickableImage::paintEvent(QPaintEvent* event)
{
    // The picture comes first, so that it cannot cover the mark.
    QLabel::paintEvent(event);
    if (hasFocus())
        drawFocusMark(*this);
}
