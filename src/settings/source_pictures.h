#pragma once
#include <QPixmap>

// The pictures beside the scheme source switch, drawn by the program (45 × 45).
QPixmap serverPixmap(); // a server cabinet
QPixmap localPixmap();  // a desktop monitor
