#pragma once
#include <QRect>

class QWidget;

// The whole desktop of the primary screen, taskbar included.
QRect screenGeometry();

// Places a window in the middle of the screen (whole pixels, the remainder to the right and below).
void centerOnScreen(QWidget* window);
