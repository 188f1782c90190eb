/*
 * Decides whether text is a dotted IPv4 address or a port, and rewrites an address without leading
 * zeros. The digits-only test backs up toInt, which alone would accept a sign or surrounding
 * spaces.
 */
#include "server/address_check.h"

#include <QStringList>

namespace {
bool isDecimal(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
} // namespace

bool isAddressPart(const QString& part)
{
    bool ok = false;
    const int value = part.toInt(&ok);
    return isDecimal(part) && ok && value <= 255;
}

bool isIpv4Address(const QString& s)
{
    const QStringList parts = QString(s + u'.').split(u'.');
    if (parts.size() != 5 || !parts[4].isEmpty())
        return false;
    return std::all_of(parts.begin(), parts.begin() + 4, isAddressPart);
}

bool isPortNumber(const QString& text)
{
    bool ok = false;
    const int port = text.toInt(&ok);
    return isDecimal(text) && ok && port >= 1 && port <= 65535;
}

QString plainIpv4(const QString& s)
{
    if (!isIpv4Address(s))
        return s;
    QStringList parts = s.split(u'.');
    for (QString& part : parts)
        part = QString::number(part.toInt());
    return parts.join(u'.');
}
