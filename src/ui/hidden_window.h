#pragma once
class QWidget;

// Gives back what `window` holds for the screen while it is hidden: its native window and its
// backing store (the pixels of the whole window, a few MiB for a large one), and the freed memory
// to the system. Qt makes them anew when the window is shown again, in the same place and size;
// the controls and what they show stay as they were.
void releaseWhenHidden(QWidget* window);
