/*
 * Clears each new pixmap, because QPixmap(size) leaves its pixels uninitialised.
 */
#include "ui/pictures.h"

QPixmap transparentPixmap(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}
