#include "ui/autostart_entry.h"

#include "ui/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Characters with a meaning of their own on the Exec line; an argument holding one is quoted.
constexpr QStringView kReserved = u" \t\n\"'\\><~|&;$*?#()`";
// Inside quotes these still need a backslash before them.
constexpr QStringView kEscapedInQuotes = u"\"`$\\";

bool needsQuotes(const QString& argument)
{
    if (argument.isEmpty())
        return true;
    for (const QChar c : argument)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E || kReserved.contains(c))
            return true; // non-ASCII letters are quoted too, so any reader keeps them in one piece
    return false;
}

// Backslash, newline, tab and carriage return are written as escapes in every string value.
QString escapeString(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'\\':
            out += u"\\\\";
            break;
        case u'\n':
            out += u"\\n";
            break;
        case u'\t':
            out += u"\\t";
            break;
        case u'\r':
            out += u"\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}
} // namespace

QString AutostartEntry::folder(const QString& name)
{
    if (name == u"Startup") {
        // A relative XDG_CONFIG_HOME is invalid and ignored.
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        if (QDir::isAbsolutePath(config))
            return QDir::cleanPath(config + u"/autostart");
        const QString home = qEnvironmentVariable("HOME");
        return QDir::isAbsolutePath(home) ? QDir::cleanPath(home + u"/.config/autostart") : QString();
    }
    if (name == u"Common Startup")
        return QStringLiteral("/etc/xdg/autostart");
    return {};
}

QString AutostartEntry::execArgument(const QString& argument)
{
    QString arg = argument;
    arg.replace(QStringLiteral("%"), QStringLiteral("%%")); // a single % would begin a field code
    if (needsQuotes(argument)) {
        QString quoted = QStringLiteral("\"");
        for (const QChar c : arg) {
            if (kEscapedInQuotes.contains(c))
                quoted += u'\\';
            quoted += c;
        }
        arg = quoted + u'"';
    }
    return escapeString(arg);
}

QString AutostartEntry::text(const DesktopEntry& entry)
{
    return u"[Desktop Entry]\n"
           u"Type=Application\n"
           u"Name=" + escapeString(entry.name) + u"\n"
           u"Exec=" + execArgument(entry.executable) + u"\n"
           // A session skips the entry once the program is gone, as after its package's removal.
           u"TryExec=" + escapeString(entry.executable) + u"\n"
           u"Path=" + escapeString(entry.workingFolder) + u"\n"
           u"Icon=" + escapeString(entry.icon) + u"\n"
           u"Terminal=false\n";
}

std::optional<QString> AutostartEntry::write(const QString& path, const DesktopEntry& entry)
{
    return writeFileAtomically(path, text(entry).toUtf8());
}

bool AutostartEntry::copyWithoutOverwrite(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    return QFile::copy(from, to);
}

bool AutostartEntry::remove(const QString& path) { return QFile::remove(path) || !QFileInfo::exists(path); }
