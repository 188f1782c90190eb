#pragma once
class QWidget;

// Gives a window a page that carries what the window shows at its designed size. The page lies in a
// scroll area that fills the window: where the screen's available area cannot hold the window whole
// (a small screen, a large scale), the window keeps to that area and its page scrolls inside it.
QWidget* scrolledPage(QWidget* window);
