#pragma once
#include <QPixmap>

// The pictures of the timetable window, drawn by the program itself.

inline constexpr int kEmptyPanelFrames = 75;
inline constexpr QSize kEmptyPanelFrameSize{50, 115};

// Frame 0..74 of the empty panel's animation: a magnifying glass that searches a blank sheet,
// sweeping from the top left (frame 0) to the bottom right (frame 74).
QPixmap emptyPanelFrame(int number);

// The tool buttons: free rooms (a door with its key) and copy (two sheets).
QPixmap freeRoomsPicture();
QPixmap copyPicture();
