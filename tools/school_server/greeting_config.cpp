/*
 * Reads the settings of the greeting service from "key = value" text. readGreetingConfig checks
 * the open file's type, owner, mode and size before parseGreetingConfig goes through its lines and
 * hands each pair to apply. The helpers that check values return a reason, and an empty string
 * means the value was accepted. The first problem ends the reading: the caller gets no settings,
 * only an error text naming the place.
 */
#include "greeting_config.h"

#include <QFile>
#include <QRegularExpression>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr qint64 kMaxConfigSize = 64 * 1024;

std::optional<quint16> portValue(const QString& text, uint lowest)
{
    bool ok = false;
    const uint value = text.toUInt(&ok);
    // The range is tested before narrowing, since 65536 would turn into 0 as a quint16. Text such
    // as "-1" or "80a" already fails in toUInt.
    if (!ok || value < lowest || value > 65535)
        return std::nullopt;
    return quint16(value);
}

// The program reads the greeting as ASCII with "$" between fields, and Basic authentication puts
// a colon between user name and password: anything else would reach the web server changed.
QString credentialProblem(const QString& value, bool isLogin)
{
    if (value.isEmpty())
        return QStringLiteral("must not be empty");
    for (const QChar c : value) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return QStringLiteral(
                "may hold printable ASCII characters only (the program receives others as \"?\")");
        if (c == u'$')
            return QStringLiteral("must not hold \"$\" (it separates the fields of the greeting)");
        // Only the login is barred from holding a colon: the user name ends at the first one, so
        // "a:b" would arrive as user "a", while later colons belong to the password.
        if (isLogin && c == u':')
            return QStringLiteral("must not hold \":\" (it separates user name and password)");
    }
    return {};
}

// "192.168.1.0/24, 10.0.0.5": addresses and subnets, by commas or spaces. The reason when one is
// none, empty otherwise.
QString parseAllowList(const QString& value, QList<QPair<QHostAddress, int>>& allow)
{
    const QStringList items = value.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
    if (items.isEmpty())
        return QStringLiteral("names no address");
    for (const QString& item : items) {
        const QPair<QHostAddress, int> subnet = QHostAddress::parseSubnet(item);
        if (subnet.second < 0)
            return u"holds \"" + item + u"\", which is no address or subnet (such as 192.168.1.0/24)";
        // Items before a bad one are already in the list when it is refused, which does no harm as
        // parseGreetingConfig then drops the whole config.
        allow << subnet;
    }
    return {};
}

// Sets one setting; the reason when its value is refused.
QString apply(GreetingConfig& config, const QString& key, const QString& value)
{
    if (key == u"listen")
        return config.listen.setAddress(value) ? QString() : QStringLiteral("is no IP address");
    if (key == u"tcp-port") {
        // Port 0 is accepted here, unlike for http-port below, where the lowest is 1.
        const auto port = portValue(value, 0);
        if (port)
            config.tcpPort = *port;
        return port ? QString() : QStringLiteral("is no port from 0 to 65535");
    }
    if (key == u"http-port") {
        config.httpPort = value;
        return portValue(value, 1) ? QString() : QStringLiteral("is no port from 1 to 65535");
    }
    if (key == u"allow")
        return parseAllowList(value, config.allow);
    // The value is stored before it is checked; a refused one goes no further, because the config
    // is discarded.
    if (key == u"login" || key == u"password") {
        (key == u"login" ? config.login : config.password) = value;
        return credentialProblem(value, key == u"login");
    }
    return QStringLiteral("is no known setting");
}
} // namespace

std::optional<GreetingConfig> parseGreetingConfig(const QByteArray& text, QString& error)
{
    GreetingConfig config;
    // Serves twice: to refuse a repeated key, and after the loop to find required keys that never
    // came.
    QStringList seen;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Trimming also removes the "\r" of Windows line ends. A "#" opens a comment only at the
        // start of a line, so a password may contain one.
        const QString line = QString::fromUtf8(lines[i]).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QString where = u"line " + QString::number(i + 1) + u": ";
        // Only the first "=" separates, so "password = a=b" gives the value "a=b".
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) {
            error = where + u"expected \"key = value\"";
            return std::nullopt;
        }
        const QString key = line.left(equals).trimmed();
        if (seen.contains(key)) {
            error = where + u'"' + key + u"\" is set twice";
            return std::nullopt;
        }
        seen << key;
        const QString problem = apply(config, key, line.mid(equals + 1).trimmed());
        if (!problem.isEmpty()) {
            // The value itself is never repeated: it may be the password.
            error = where + u'"' + key + u"\" " + problem;
            return std::nullopt;
        }
    }
    // The other settings are optional and keep the defaults of GreetingConfig.
    for (const char* required : {"http-port", "login", "password"}) {
        if (!seen.contains(QLatin1String(required))) {
            error = u'"' + QLatin1String(required) + u"\" is missing";
            return std::nullopt;
        }
    }
    return config;
}

std::optional<GreetingConfig> readGreetingConfig(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = path + u": " + file.errorString();
        return std::nullopt;
    }
    // Checked on the open file, so that what is read is what was checked.
    struct stat info {};
    if (fstat(file.handle(), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = path + u": not a regular file";
        return std::nullopt;
    }
    if (info.st_uid != geteuid()) {
        error = path + u": belongs to another user; it must belong to the user running the service";
        return std::nullopt;
    }
    // 077 covers the rights of group and others: 0640 leaves 040 and is refused, while 0600 and
    // 0400 leave nothing and pass.
    if ((info.st_mode & 077) != 0) {
        error = path + u": others may read or write it (mode " +
                QString::number(info.st_mode & 0777, 8).rightJustified(4, u'0') + u"); make it 0600";
        return std::nullopt;
    }
    if (info.st_size > kMaxConfigSize) {
        error = path + u": too large for a settings file";
        return std::nullopt;
    }
    auto config = parseGreetingConfig(file.readAll(), error);
    if (!config)
        error = path + u": " + error;
    return config;
}
