#include "app/headless.h"

#include "app/instance_requests.h"
#include "app/paths.h"
#include "app/shared_state.h"
#include "ui/user_message.h"
#include "app/startup.h"
#include "bells/bell_engine.h"
#include "server/address_check.h"
#include "server/server_link.h"
#include "settings/bell_options_cells.h"
#include "settings/settings_store.h"
#include "ui/clock.h"
#include "ui/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

namespace {
void printLine(const QString& text)
{
    std::printf("%s\n", qPrintable(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" | "))));
    std::fflush(stdout);
}

// Words from the request channel are whatever its sender wrote: in the service log they are shown
// with every control character escaped, so that none can steer a terminal or forge a line, and cut
// short.
QString shownWords(const QStringList& words)
{
    constexpr qsizetype kShownLength = 100;
    QString shown;
    for (const char32_t c : words.join(u' ').toUcs4()) {
        if (shown.size() >= kShownLength)
            return shown + u'…';
        shown += QChar::isPrint(c) ? QString::fromUcs4(&c, 1) : QStringLiteral("\\x{%1}").arg(uint(c), 0, 16);
    }
    return shown;
}

// The status is printed when the program starts and then at each turn of the minute.
void printStatusOncePerMinute(const QString& text)
{
    static int lastMinute = -1;
    const QDateTime now = appClock().now();
    const int minute = now.date().dayOfYear() * 1440 + now.time().hour() * 60 + now.time().minute();
    if (minute == lastMinute)
        return;
    lastMinute = minute;
    printLine(now.toString(QStringLiteral("HH:mm:ss ")) + text);
}

void loadStoredSettings(BellEngine& engine)
{
    SettingsStore::provision(programDir + u"/data.bcs", programDir + u"/data.000");
    SettingsStore store(programDir + u"/data.bcs", programDir + u"/data.000");
    const auto read = [&store](SettingCell cell) {
        return store.read(QString::fromLatin1(cell.column), QStringLiteral("Setting"), QString::number(cell.id));
    };
    BellOptions options = engine.options();
    loadVoiceLists(options);
    engine.setOptions(bellOptionsFromCells(read, options));
    schoolServerAddress = isIpv4Address(read(Cells::serverAddress)) ? read(Cells::serverAddress) : QString();
    schoolServerPort = isPortNumber(read(Cells::serverPort)) ? read(Cells::serverPort) : QString();
    localSource = isOn(read(Cells::localSchemes)) ? 1 : 0;
    firstLessonIsZero = isOn(read(Cells::zeroLesson)) ? 1 : 0;
    if (store.isLocked())
        tellUser(QStringLiteral("Файл настроек data.bcs занят другой программой: действуют настройки по умолчанию."));
}
} // namespace

int runHeadless(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    programDir = programFolderOfThisRun();
    if (refusedWithoutGuard())
        return 1;
    SingleInstance guard(QString::fromUtf16(kInstanceName));
    if (!guard.isFirst()) {
        std::fprintf(stderr, "Программа уже запущена\n");
        return 1;
    }
    removeSchemeSaveLeftovers();
    for (const char16_t* folder : {u"local", u"music", u"server"})
        QDir(programDir).mkpath(QString::fromUtf16(folder));
    auto* engine = new BellEngine(&app);
    auto* link = new ServerLink(*engine, engine);
    loadStoredSettings(*engine);
    QObject::connect(engine, &BellEngine::statusShown, &app, &printStatusOncePerMinute);
    QObject::connect(engine, &BellEngine::emptyDayShown, &app, &printStatusOncePerMinute);
    QObject::connect(engine, &BellEngine::listMessageShown, &app, &printLine);
    QObject::connect(engine, &BellEngine::bellRecorded, &app, &printLine);
    // Without windows, only the requests that need none are answered.
    QObject::connect(&guard, &SingleInstance::requestArrived, &app, [](const QStringList& words) {
        if (!runWindowlessRequest(words))
            printLine(u"Без окна нечего открыть: " + shownWords(words));
    });
    guard.listen();
    printLine(u"Зорвик: звонки без окна, папка программы " + programDir);
    link->switchSource();
    readMusicListSoon();
    return app.exec();
}
