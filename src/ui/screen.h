#pragma once
#include <QRect>

class QWidget;

// The whole desktop of the primary screen, taskbar included.
QRect screenGeometry();

// Places a window in the middle of the screen's available area (whole pixels, the remainder to the
// right and below); a window larger than the area keeps its top left corner in it.
void centerOnScreen(QWidget* window);

// The part of the primary screen that windows may take: the desktop without panels and docks.
QRect availableArea();

// Gives a window the size it wants as far as the available area allows, its frame included, and
// puts it inside that area: in the middle when `centred`, else only moved as far as needed.
void fitIntoScreen(QWidget* window, QSize wanted, bool centred);

// Keeps a window inside the available area once a window manager has framed it: a window placed
// before its frame was known (its first showing) is moved, and shrunk if it must, by the frame.
void keepFrameInScreen(QWidget* window);
