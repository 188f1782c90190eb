#pragma once
#include <QColor>

// The contrast ratio of two colours as accessibility guidelines measure it: 1 for the same colour, 21
// for black on white.
double contrastRatio(QColor a, QColor b);

// A colour that carries a meaning (a red for holidays, say) made readable on `background`: mixed
// step by step toward `text`, the palette's text colour on that background, until it stands at
// least 4.5:1 off it. Light and dark palettes alike keep the hue where they can.
QColor readableOn(QColor wanted, QColor background, QColor text);
