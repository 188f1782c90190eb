/*
 * Builds the addresses of the server's files in two parts: the path functions give what follows
 * the port and percent-encode the name or date put into it, and serverFileUrl sets scheme, host
 * and port in front of a path that is already encoded and starts with a slash.
 */
#include "server/server_urls.h"

#include "server/address_check.h"

#include <QUrl>

namespace {
QString encoded(const QString& part)
{
    // The encoding leaves only ASCII, so fromLatin1 loses nothing; a slash inside a name becomes
    // %2F and cannot open another folder.
    return QString::fromLatin1(QUrl::toPercentEncoding(part));
}
} // namespace

QString serverFileUrl(const QString& host, const QString& httpPort, const QString& path)
{
    return u"http://" + plainIpv4(host) + u':' + httpPort + path;
}

QString serverFileDate(QDate date)
{
    return date.toString(kServerDateFormat);
}

QString schemeListPath()
{
    return QStringLiteral("/zvonok/spisok.ini");
}

QString schemePath(const QString& name)
{
    return u"/zvonok/" + encoded(name) + u".ini";
}

QString calendarPath()
{
    return QStringLiteral("/zvonok/kalendar.ini");
}

QString timetablePath(const QString& date)
{
    return u"/raspisanie/" + encoded(date) + u".ini2";
}

QString roomsPath()
{
    return QStringLiteral("/raspisanie/kab.ini");
}

QString menuPath(const QString& date)
{
    return u"/menu/" + encoded(date) + u".ini";
}
