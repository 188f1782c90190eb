#pragma once
#include <QString>

// A dotted IPv4 address of four decimal parts 0..255 (leading zeros accepted), nothing else.
bool isIpv4Address(const QString& s);
// One part of the address: decimal digits only, 0..255.
bool isAddressPart(const QString& part);
// A TCP port: a whole number 1..65535.
bool isPortNumber(const QString& text);
// An address isIpv4Address accepts, without leading zeros (10.1.0.1 for 010.001.000.001): network
// libraries read a part with a leading zero as octal, so 010.001.000.001 would reach 8.1.0.1.
// Other text comes back unchanged.
QString plainIpv4(const QString& s);
