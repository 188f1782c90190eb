/*
 * Picks the text for --version and --help and returns it without printing it. The help is Russian
 * or English by the environment's locale; an empty result leaves the command line to the caller.
 */
#include "app/command_line.h"

#include "app/instance_requests.h"

#include <QtGlobal>
#include <initializer_list>

namespace {
// The locale of messages as POSIX chooses it: the first of these that is set.
bool messagesInRussian()
{
    // The first variable that isn't empty decides alone: LC_ALL=en_US with LANG=ru_RU gives
    // English.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString locale = qEnvironmentVariable(name);
        if (!locale.isEmpty())
            return locale.startsWith(u"ru");
    }
    return false;
}

QString englishUsage()
{
    return QStringLiteral(
        "Zorvik: school bells and timetable.\n"
        "  zorvik              start; when it runs already, open its settings\n"
        "  zorvik --settings   open the settings window\n"
        "  zorvik --timetable  open today's timetable\n"
        "  zorvik --ring begin|peremena|end ring now: lesson start, break, end of lessons\n"
        "  zorvik --quit       end the running program\n"
        "  zorvik --headless   the bells without a window (for the computer with the loudspeakers)\n"
        "  zorvik --version    print the version\n");
}
} // namespace

std::optional<QString> commandLineAnswer(const QStringList& words)
{
    if (words == QStringList{QStringLiteral("--version")})
        return QStringLiteral("zorvik " ZORVIK_VERSION "\n");
    // value(0) is an empty string when there are no words. Words after --help are ignored, whereas
    // --version has to stand alone.
    if (words.value(0) == u"--help")
        return messagesInRussian()
                   ? requestUsage() + QStringLiteral("  zorvik --version    версия программы\n")
                   : englishUsage();
    return std::nullopt;
}
