#pragma once
#include <QPixmap>

// The arrows of the status window: a white or black triangle pointing left or right.
QPixmap arrowPixmap(bool white, bool pointsRight, QSize size);
