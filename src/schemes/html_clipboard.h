#pragma once
#include "schemes/scheme_grid.h"

#include <QByteArray>
#include <QString>

// The "HTML Format" clipboard block (version 0.9) around a UTF-8 fragment: an 81-byte header, the
// fragment and CR LF; EndFragment is the length of the whole block.
QByteArray htmlFormatEnvelope(const QByteArray& htmlText);

// The table of bell times of one day as the editor shows it.
QString bellTableHtml(const DayGrid& grid);
