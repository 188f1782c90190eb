#pragma once
#include <QByteArray>
#include <QString>

// The school's text files (scheme list, schemes) are written in Windows-1251. Files edited by
// hand on Linux are often UTF-8, so reading takes UTF-8 when the bytes are valid UTF-8.
QString decodeLocalText(const QByteArray& bytes);
QByteArray encodeLocalText(const QString& text);

// True when every letter of `text` has a place in Windows-1251.
bool isLocallyEncodable(const QString& text);
