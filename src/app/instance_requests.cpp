#include "app/instance_requests.h"

#include "messages/message_window.h"
#include "bells/announcement_choice.h"
#include "bells/bell_engine.h"
#include "app/tray_menu.h"
#include "app/window_wiring.h"
#include "settings/settings_window.h"
#include "free_rooms/free_rooms_window.h"
#include "ui/single_instance.h"

#include <QElapsedTimer>
#include <QThread>
#include <cstdio>
#include <functional>

namespace {
// A start waits this long for the running instance to listen: it may itself be starting.
constexpr int kAnswerWaitMs = 20000;
// --quit waits this long for the running instance to end.
constexpr int kEndWaitMs = 10000;

void openSettings()
{
    if (madeFreeRoomsWindow)
        madeFreeRoomsWindow->hide();
    settingsWindow()->openAs(0);
}

void openTimetable()
{
    // As the tray's item, the timetable needs the school server.
    if (bellEngine->localSource())
        showMessage(QStringLiteral("Вы не подключены к серверу"), 0);
    else
        showTimetableWindow();
}

void ringNow(const QString& moment) { bellEngine->ringNow(*momentNamed(moment)); }

bool isMoment(const QString& word) { return momentNamed(word).has_value(); }

struct Request {
    QString option; // the word on the command line; empty for a plain start
    QString argument; // what follows the option in --help; empty when it takes none
    QString help;
    void (*run)(const QString& argument);
    bool (*takes)(const QString& argument) = nullptr; // null when it takes no argument
    bool needsWindow = true;
    int exitWithoutInstance = -1; // -1: the request starts the program
    bool waitsForEnd = false;
};

const QList<Request>& requests()
{
    static const QList<Request> list{
        {QString(), QString(), QString(), [](const QString&) { openSettings(); }},
        {QStringLiteral("--settings"), QString(), QStringLiteral("открыть окно настроек"),
         [](const QString&) { openSettings(); }},
        {QStringLiteral("--timetable"), QString(), QStringLiteral("открыть расписание уроков на сегодня"),
         [](const QString&) { openTimetable(); }},
        {QStringLiteral("--ring"), QStringLiteral("begin|peremena|end"),
         QStringLiteral("подать звонок сейчас: начало урока, перемена, окончание уроков"), &ringNow, &isMoment,
         /*needsWindow*/ false, /*exitWithoutInstance*/ 1},
        // A program started only to end has nothing to do: that is no failure.
        {QStringLiteral("--quit"), QString(), QStringLiteral("завершить работающую программу"),
         [](const QString&) { endProgram(); }, nullptr, /*needsWindow*/ false, /*exitWithoutInstance*/ 0,
         /*waitsForEnd*/ true},
    };
    return list;
}

const Request* find(const QStringList& words)
{
    for (const Request& request : requests()) {
        if (request.option != words.value(0))
            continue;
        if (!request.takes)
            return words.size() <= 1 ? &request : nullptr;
        return words.size() == 2 && request.takes(words[1]) ? &request : nullptr;
    }
    return nullptr;
}

// The bells without a display ring: they hand the bells over to a start that needs a window.
bool serviceRings() { return !SingleInstance(QString::fromUtf16(kServiceName)).isFirst(); }

bool waitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.hasExpired(ms))
            return false;
        QThread::msleep(100);
    }
    return true;
}
} // namespace

bool isRequest(const QStringList& words) { return find(words) != nullptr; }

int exitCodeWithoutInstance(const QStringList& words)
{
    const Request* request = find(words);
    return request ? request->exitWithoutInstance : -1;
}

void runRequest(const QStringList& words)
{
    if (const Request* request = find(words))
        request->run(words.value(1));
}

bool runWindowlessRequest(const QStringList& words)
{
    const Request* request = find(words);
    if (!request || request->needsWindow)
        return false;
    request->run(words.value(1));
    return true;
}

QString requestUsage()
{
    QString text = QStringLiteral("Зорвик: школьные звонки и расписание.\n"
                                  "  zorvik              запустить; если уже запущен — открыть его настройки\n");
    for (const Request& request : requests()) {
        if (request.option.isEmpty())
            continue;
        const QString words = request.argument.isEmpty() ? request.option : request.option + u' ' + request.argument;
        text += QStringLiteral("  zorvik %1 ").arg(words, -12) + request.help + u'\n';
    }
    return text + QStringLiteral("  zorvik --headless   звонки без окна (для компьютера с громкоговорителями)\n");
}

bool refusedWithoutGuard()
{
    if (!SingleInstance::folder().isEmpty())
        return false;
    std::fprintf(stderr,
                 "Зорвик не запущен: нет личной папки, по которой он узнаёт, что уже работает. Задайте "
                 "XDG_RUNTIME_DIR или сделайте папку %s своей, с доступом только для себя (chmod 700).\n",
                 qPrintable(SingleInstance::homeFolder()));
    return true;
}

int handOver(SingleInstance& guard, const QStringList& words)
{
    bool first = false;
    bool toService = false;
    const bool sent = waitFor(
        [&] {
            toService = serviceRings();
            return guard.send(words) || (first = guard.tryTake());
        },
        kAnswerWaitMs);
    if (first)
        return -1;
    if (!sent) {
        std::fprintf(stderr, "Зорвик уже запущен, но не отвечает.\n");
        return 1;
    }
    const Request* request = find(words);
    if (request && request->needsWindow && toService) {
        if (waitFor([&] { return guard.tryTake(); }, kAnswerWaitMs))
            return -1;
        std::fprintf(stderr, "Зорвик без окна не отдал звонки.\n");
        return 1;
    }
    if (!request || !request->waitsForEnd)
        return 0;
    if (!waitFor([&] { return guard.tryTake(); }, kEndWaitMs)) {
        std::fprintf(stderr, "Зорвик не завершился за %d с.\n", kEndWaitMs / 1000);
        return 1;
    }
    return 0;
}
