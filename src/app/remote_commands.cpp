/*
 * Carries a ring command from a second start to the running program. runRingCommand checks the
 * moment and sends it over InstanceChannel; listenForCommands registers ringNowCommand under the
 * same instance name and the same word, "ring", so both sides must change together.
 */
#include "app/remote_commands.h"

#include "bells/bell_engine.h"
#include "ui/instance_channel.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
const QString& instanceName()
{
    static const QString name = QStringLiteral("My_Vedal_Zvonok");
    return name;
}

void printError(const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
}
} // namespace

void listenForCommands(QObject* parent)
{
    auto* channel = new InstanceChannel(instanceName(), parent);
    channel->handle(QStringLiteral("ring"), &ringNowCommand);
}

bool ringNowCommand(const QString& moment)
{
    // Checked here too, since *m needs a known moment whoever calls.
    const std::optional<AnnouncementMoment> m = momentNamed(moment);
    if (!m || !bellEngine)
        return false;
    bellEngine->ringNow(*m);
    return true;
}

int runRingCommand(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // value() gives an empty string when nothing follows --ring, instead of reading past the list.
    const QString moment = args.value(args.indexOf(QStringLiteral("--ring")) + 1);
    if (!momentNamed(moment)) {
        printError(QStringLiteral("Использование: zorvik --ring begin|peremena|end"));
        return 2;
    }
    if (const auto problem = InstanceChannel::send(instanceName(), QStringLiteral("ring"), moment)) {
        printError(u"Звонок не подан: " + *problem);
        return 1;
    }
    return 0;
}
