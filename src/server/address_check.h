#pragma once
#include <QString>

// A dotted IPv4 address of four decimal parts 0..255 (leading zeros accepted), nothing else.
bool IpRes(const QString& s);
// One part of the address: decimal digits only, 0..255.
bool chis(const QString& part);
// A TCP port: a whole number 1..65535.
bool isPortNumber(const QString& text);
