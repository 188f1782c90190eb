#include "ui/clickable_image.h"

#include <QMouseEvent>

void ClickableImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (isEnabled() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
