#include "ui/program_folder.h"
#include "app/headless.h"

#include "app/instance_requests.h"
#include "app/paths.h"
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
#include <QTimer>
#include <cstdio>
#include <memory>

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

void loadStoredSettings(BellEngine& engine, ServerLink& link)
{
    SettingsStore::provision(programFolder() + u"/data.bcs", programFolder() + u"/data.000");
    SettingsStore store(programFolder() + u"/data.bcs", programFolder() + u"/data.000");
    const auto read = [&store](SettingCell cell) {
        return store.read(QString::fromLatin1(cell.column), QStringLiteral("Setting"), QString::number(cell.id));
    };
    BellOptions options = engine.options();
    loadVoiceLists(options);
    engine.setOptions(bellOptionsFromCells(read, options));
    link.setServer(isIpv4Address(read(Cells::serverAddress)) ? read(Cells::serverAddress) : QString(),
                   isPortNumber(read(Cells::serverPort)) ? read(Cells::serverPort) : QString());
    engine.setLocalSource(isOn(read(Cells::localSchemes)));
    if (store.isLocked())
        tellUser(QStringLiteral("Файл настроек data.bcs занят другой программой: действуют настройки по умолчанию."));
}

// The service rings while it holds the program's guard. A start of the program with windows takes
// the bells over: the service lets the guard go and takes it back once that program has ended,
// with the settings and schemes saved meanwhile. Found running at the start, the program with
// windows is waited for the same way.
class BellService : public QObject {
  public:
    explicit BellService(QCoreApplication& app) : app_(app)
    {
        retake_.setInterval(kRetakeMs);
        connect(&retake_, &QTimer::timeout, this, &BellService::takeBells);
    }

    void takeBells()
    {
        auto guard = std::make_unique<SingleInstance>(QString::fromUtf16(kInstanceName));
        auto ringing = std::make_unique<SingleInstance>(QString::fromUtf16(kServiceName));
        if (!guard->isFirst() || !ringing->isFirst()) {
            if (!retake_.isActive())
                printLine(QStringLiteral("Работает программа с окнами: звонки подаёт она, служба ждёт её закрытия"));
            retake_.start();
            return;
        }
        if (retake_.isActive())
            printLine(QStringLiteral("Программа с окнами закрыта: звонки снова подаёт служба"));
        retake_.stop();
        guard_ = std::move(guard);
        ringing_ = std::move(ringing);
        startBells();
        connect(guard_.get(), &SingleInstance::requestArrived, this, &BellService::takeRequest);
        guard_->listen();
    }

  private:
    static constexpr int kRetakeMs = 1000;

    void startBells()
    {
        engine_ = new BellEngine(&app_);
        auto* link = new ServerLink(*engine_, engine_);
        loadStoredSettings(*engine_, *link);
        QObject::connect(engine_, &BellEngine::statusShown, &app_, &printStatusOncePerMinute);
        QObject::connect(engine_, &BellEngine::emptyDayShown, &app_, &printStatusOncePerMinute);
        QObject::connect(engine_, &BellEngine::listMessageShown, &app_, &printLine);
        QObject::connect(engine_, &BellEngine::bellRecorded, &app_, &printLine);
        link->switchSource();
        readMusicListSoon();
    }

    // Without windows the service answers the requests that need none; one that needs a window
    // comes from a start of the program with windows, which then takes the bells.
    void takeRequest(const QStringList& words)
    {
        if (runWindowlessRequest(words))
            return;
        if (!isRequest(words)) {
            printLine(u"Без окна нечего открыть: " + shownWords(words));
            return;
        }
        printLine(QStringLiteral("Запущена программа с окнами: звонки подаёт она, служба ждёт её закрытия"));
        delete engine_; // its server link with it
        engine_ = nullptr;
        ringing_.reset();
        guard_.release()->deleteLater(); // it is delivering this request
        retake_.start();
    }

    QCoreApplication& app_;
    std::unique_ptr<SingleInstance> guard_;
    std::unique_ptr<SingleInstance> ringing_; // tells a start with a window that the service has the bells
    BellEngine* engine_ = nullptr;
    QTimer retake_;
};
} // namespace

int runHeadless(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    useProgramFolder(programFolderOfThisRun());
    if (refusedWithoutGuard())
        return 1;
    removeSchemeSaveLeftovers();
    for (const char16_t* folder : {u"local", u"music", u"server"})
        QDir(programFolder()).mkpath(QString::fromUtf16(folder));
    BellService bells(app);
    bells.takeBells();
    // Said once the requests are listened to: whoever waits for this line may send at once.
    printLine(u"Зорвик: звонки без окна, папка программы " + programFolder());
    return app.exec();
}
