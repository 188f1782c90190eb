#pragma once
#include <QPixmap>

// The pictures of the editor's tools, drawn by the program.
QPixmap copyDayPixmap();   // two overlapping calendar sheets
QPixmap clipboardPixmap(); // a clipboard with a table
QPixmap addSchemePixmap(); // a plus in a circle
