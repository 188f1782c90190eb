#include "app/instance_requests.h"

#include "app/shared_state.h"
#include "app/form6.h"
#include "desktop/tray_menu.h"
#include "settings/form3.h"
#include "timetable/form7.h"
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
    Form7->hide();
    Form3->LoadOknoNastrojki(0);
}

void openTimetable()
{
    // As the tray's item, the timetable needs the school server.
    if (Switch != 0)
        showMessage(QStringLiteral("Вы не подключены к серверу"), 0);
    else
        ClickRasp();
}

struct Request {
    QString option; // the word on the command line; empty for a plain start
    QString help;
    void (*run)();
    bool onlyForRunning = false;
};

const QList<Request>& requests()
{
    static const QList<Request> list{
        {QString(), QString(), &openSettings},
        {QStringLiteral("--settings"), QStringLiteral("открыть окно настроек"), &openSettings},
        {QStringLiteral("--timetable"), QStringLiteral("открыть расписание уроков на сегодня"), &openTimetable},
        {QStringLiteral("--quit"), QStringLiteral("завершить работающую программу"), &endProgram, true},
    };
    return list;
}

const Request* find(const QStringList& words)
{
    if (words.size() > 1)
        return nullptr;
    for (const Request& request : requests())
        if (request.option == words.value(0))
            return &request;
    return nullptr;
}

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

bool onlyForRunningInstance(const QStringList& words)
{
    const Request* request = find(words);
    return request && request->onlyForRunning;
}

void runRequest(const QStringList& words)
{
    if (const Request* request = find(words))
        request->run();
}

QString requestUsage()
{
    QString text = QStringLiteral("Зорвик: школьные звонки и расписание.\n"
                                  "  zorvik              запустить; если уже запущен — открыть его настройки\n");
    for (const Request& request : requests())
        if (!request.option.isEmpty())
            text += QStringLiteral("  zorvik %1").arg(request.option, -13) + request.help + u'\n';
    return text + QStringLiteral("  zorvik --headless   звонки без окна (для компьютера с громкоговорителями)\n");
}

int handOver(SingleInstance& guard, const QStringList& words)
{
    bool first = false;
    const bool sent = waitFor([&] { return guard.send(words) || (first = guard.tryTake()); }, kAnswerWaitMs);
    if (first)
        return -1;
    if (!sent) {
        std::fprintf(stderr, "Зорвик уже запущен, но не отвечает.\n");
        return 1;
    }
    if (!onlyForRunningInstance(words))
        return 0;
    if (!waitFor([&] { return guard.tryTake(); }, kEndWaitMs)) {
        std::fprintf(stderr, "Зорвик не завершился за %d с.\n", kEndWaitMs / 1000);
        return 1;
    }
    return 0;
}
