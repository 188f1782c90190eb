#pragma once
#include <QPixmap>

// A fully transparent picture to draw the program's own images on.
QPixmap transparentPixmap(QSize size);
