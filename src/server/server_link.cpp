// The conversation with the school server: connect, hello, answer, downloads, close.
#include "server/server_link.h"

#include "ui/user_message.h"
#include "bells/bell_engine.h"
#include "bells/school_calendar.h"
#include "server/address_check.h"
#include "server/http_download.h"
#include "server/http_text.h"
#include "server/server_answer.h"
#include "server/server_copy.h"
#include "server/server_urls.h"
#include "ui/atomic_file.h"
#include "ui/code_page.h"
#include "ui/program_folder.h"
#include "ui/second_timer.h"
#include "ui/tcp_channel.h"

#include <QEventLoop>
#include <QTimer>
#include <QUrl>
#include <algorithm>

ServerLink* serverLink = nullptr;

namespace {
constexpr int kConnectTimeoutMs = 400;
constexpr int kPollMs = 200;
constexpr QStringView kListName = u"spisok";

// Writes the text and one line break in the school's code page; the old file stays whole until
// the new one is complete. False after telling the user why not.
bool writeDownloaded(const QString& folder, const QString& name, const QString& text)
{
    const QString fileName = name + u".ini";
    const auto error = writeFileAtomically(folder + u'/' + fileName, encodeLocalText(text + u"\r\n"));
    if (error)
        tellUser(u"Не удалось записать файл " + fileName + u":\r\n" + *error);
    return !error;
}

// The request on a thread of its own, while this thread goes on handling the windows and the bells.
HttpAnswer fetchWithoutFreezing(const QString& url, const QString& login, const QString& password,
                                const DownloadLimits& limits)
{
    QEventLoop loop;
    HttpAnswer answer;
    std::thread worker([&] {
        answer = httpRequest(url, login, password, limits);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    return answer;
}

QString withPort(const QString& url, const QString& port)
{
    QUrl changed(url);
    changed.setPort(port.toInt());
    return changed.toString(QUrl::FullyEncoded);
}
} // namespace

ServerLink::ServerLink(BellEngine& engine, QObject* parent)
    : QObject(parent), channel(new TcpChannel(kMaxAnswerBytes, this)), pollTimer(new QTimer(this)),
      refreshTimer(new QTimer(this)), engine_(engine)
{
    serverLink = this;
    pollTimer->setInterval(kPollMs);
    connect(pollTimer, &QTimer::timeout, this, &ServerLink::pollChannel);
    connect(refreshTimer, &QTimer::timeout, this, &ServerLink::refreshTick);
}

ServerLink::~ServerLink()
{
    cancelDownload();
    if (download_.joinable())
        download_.join();
    if (serverLink == this)
        serverLink = nullptr;
}

void ServerLink::setServer(const QString& address, const QString& port)
{
    address_ = address;
    port_ = port;
}

QString ServerLink::fileUrl(const QString& path) const { return serverFileUrl(address_, http_.httpPort, path); }

void ServerLink::switchSource()
{
    engine_.stopTick();
    refreshTimer->stop();
    cancelDownload();
    failedDownloads_ = 0;
    if (!engine_.localSource()) {
        emit sourceChanged(false);
        // The stored copy rings from the first second; the server's answer replaces it later.
        engine_.loadSchemeList();
        connectToServer();
    } else {
        engine_.selectAtNextListRead({});
        hangUp();
        engine_.setServerNote({});
        emit sourceChanged(true);
        engine_.loadSchemeList();
    }
}

// With no list to ring from, the message takes the status window's place; otherwise the bells go
// on and a short note beside the scheme's name tells of the server.
void ServerLink::reportProblem(const ServerProblem& problem)
{
    if (engine_.schemeNames().isEmpty())
        engine_.showListMessage(problem.stripText);
    else
        engine_.setServerNote(problem.note);
}

void ServerLink::connectToServer()
{
    // Only a dotted address is taken, so that no name lookup can hold the program beyond the
    // connect time-out; a port beyond 65535 would wrap round to another port. Both are refused
    // like missing ones.
    if (!isIpv4Address(address_) || !isPortNumber(port_)) {
        refreshTimer->stop();
        reportProblem({QStringLiteral("Не указаны данные сервера\r\nПроверьте настройки"),
                       QStringLiteral("не указаны данные сервера")});
        return;
    }
    sinceHello_.start();
    if (!channel->isConnected() &&
        !channel->connectTo(plainIpv4(address_), quint16(port_.toUInt()), kConnectTimeoutMs)) {
        reportProblem(unreachableServer());
        refreshTimer->start(serverRefresh.retryMs);
        return;
    }
    refreshTimer->start(serverRefresh.refreshMs);
    if (!pollTimer->isActive())
        pollTimer->start();
    send(QString::fromUtf16(kHello));
}

void ServerLink::send(const QString& text)
{
    if (!channel->send(asciiLine(text)))
        hangUp();
}

void ServerLink::hangUp()
{
    pollTimer->stop();
    channel->abort();
}

void ServerLink::pollChannel()
{
    // A server that answers and hangs up at once has still answered: what arrived is read first.
    const QString text = asciiText(channel->readAll());
    if (!channel->isConnected())
        hangUp();
    const std::optional<ServerAnswer> answer = parseServerAnswer(text);
    if (!answer) {
        if (sinceHello_.elapsed() > answerTimeoutMs) {
            hangUp();
            reportProblem(unreachableServer());
            refreshTimer->start(serverRefresh.retryMs);
        }
        return;
    }
    useHttpAccess(*answer);
    hangUp();
    startDownload();
}

// On a channel of its own, waiting while the windows and the bells go on: the conversation of the
// refresh keeps its own. False when no answer came in time.
bool ServerLink::greetAgain()
{
    if (inConversation() || !isIpv4Address(address_) || !isPortNumber(port_))
        return false;
    TcpChannel channel(kMaxAnswerBytes);
    if (!channel.connectTo(plainIpv4(address_), quint16(port_.toUInt()), kConnectTimeoutMs) ||
        !channel.send(asciiLine(QString::fromUtf16(kHello))))
        return false;
    QString text;
    std::optional<ServerAnswer> answer;
    QElapsedTimer waited;
    waited.start();
    QEventLoop loop;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [&] {
        text += asciiText(channel.readAll());
        answer = parseServerAnswer(text);
        if (answer || !channel.isConnected() || waited.elapsed() > answerTimeoutMs)
            loop.quit();
    });
    poll.start(kPollMs);
    loop.exec();
    if (answer)
        useHttpAccess(*answer);
    return answer.has_value();
}

bool ServerLink::inConversation() const
{
    return pollTimer->isActive() || downloading_;
}

void ServerLink::startDownload()
{
    cancelDownload();
    if (download_.joinable())
        download_.join(); // a cancelled download ends within a second
    cancel_ = false;
    downloading_ = true;
    const int id = ++downloadId_;
    showProgress(0, 0);
    const HttpSource source{address_, http_.httpPort, http_.login, http_.password};
    download_ = std::thread([this, id, source, limits = downloadLimits, known = received_] {
        const auto progress = [this, id](int done, int total) {
            QMetaObject::invokeMethod(this, [this, id, done, total] {
                if (id == downloadId_ && downloading_)
                    showProgress(done, total);
            }, Qt::QueuedConnection);
        };
        const ServerCopy copy = downloadServerCopy(source, limits, cancel_, progress, known);
        QMetaObject::invokeMethod(this, [this, id, copy] {
            if (id == downloadId_ && downloading_)
                takeServerCopy(copy);
        }, Qt::QueuedConnection);
    });
}

// The thread ends at its next look at the flag; what it still sends is not taken.
void ServerLink::cancelDownload()
{
    cancel_ = true;
    downloading_ = false;
}

void ServerLink::showProgress(int done, int total)
{
    const QString count = total == 0 ? QStringLiteral(" ...") : u": " + QString::number(done) + u" из " + QString::number(total);
    if (engine_.schemeNames().isEmpty())
        engine_.showListMessage(u"Загрузка с сервера" + count);
    else
        engine_.setServerNote(u"загрузка с сервера" + count);
}

void ServerLink::takeServerCopy(const ServerCopy& copy)
{
    downloading_ = false;
    download_.join();
    if (copy.problem) {
        copy.problem->retrySoon ? downloadFailed(*copy.problem) : reportProblem(*copy.problem);
        return;
    }
    // A whole stored copy is replaced only by a whole one. Without one, the schemes that came ring
    // while the missing ones are asked for again.
    const bool storedWhole = !engine_.schemeNames().isEmpty() && missingSchemes_.isEmpty();
    if (!copy.missing.isEmpty() && storedWhole) {
        downloadFailed(incompleteCopy());
        return;
    }
    received_ = copy.received;
    missingSchemes_ = copy.missing;
    storeServerCopy(copy);
    if (copy.missing.isEmpty())
        failedDownloads_ = 0;
    else
        downloadFailed(missingSchemes(copy.missing));
}

// Stored only once every file has come or is known to be missing: a server that fails half-way
// leaves the stored copy as it was.
void ServerLink::storeServerCopy(const ServerCopy& copy)
{
    // A scheme that cannot be stored keeps its old copy; it stops neither the others nor the list.
    const QString folder = programFolder() + u"/server";
    for (qsizetype i = 0; i < copy.names.size(); ++i)
        writeDownloaded(folder, copy.names[i], copy.schemes[i]);
    writeDownloaded(folder, kCalendarName.toString(), copy.calendar);
    // The scheme running now stays in force when the server still lists it.
    if (engine_.schemeToSelect().isEmpty())
        engine_.selectAtNextListRead(engine_.schemeName());
    engine_.setServerNote({});
    storeServerFile(copy.list, kListName.toString());
}

void ServerLink::downloadFailed(const ServerProblem& problem)
{
    reportProblem(problem);
    const qint64 wait = qint64(serverRefresh.retryMs) << std::min(failedDownloads_, 16);
    refreshTimer->start(int(std::min<qint64>(wait, std::max(serverRefresh.maxRetryMs, serverRefresh.retryMs))));
    ++failedDownloads_;
}

bool ServerLink::storeServerFile(const QString& s, const QString& name)
{
    if (!writeDownloaded(engine_.schemeFolder(), name, s))
        return false;
    if (name == kListName)
        engine_.loadSchemeList();
    return true;
}

void ServerLink::refreshTick()
{
    // No conversation while a bell is near or a download runs: the refresh is tried again a little later.
    if (engine_.bellSoon() || downloading_) {
        refreshTimer->start(serverRefresh.retryMs);
        return;
    }
    engine_.selectAtNextListRead(engine_.schemeName());
    connectToServer();
}

QString ServerLink::fetchText(const QString& url)
{
    HttpAnswer answer = fetchWithoutFreezing(url, http_.login, http_.password, downloadLimits);
    // The school may have changed the password since the last greeting: asked once more, the
    // greeting hands out the new one.
    if (answer.failure == HttpAnswer::Failure::None && answer.status == 401 && greetAgain())
        answer = fetchWithoutFreezing(withPort(url, http_.httpPort), http_.login, http_.password, downloadLimits);
    if (answer.failure != HttpAnswer::Failure::None) {
        reopenSoon();
        return downloadError();
    }
    return answer.body;
}

// At once, but never more often than the retry interval after the last hello.
void ServerLink::reopenSoon()
{
    if (engine_.localSource() || inConversation())
        return;
    const qint64 wait = sinceHello_.isValid() ? serverRefresh.retryMs - sinceHello_.elapsed() : 0;
    const int delay = int(std::clamp<qint64>(wait, 0, serverRefresh.retryMs));
    if (!refreshTimer->isActive() || refreshTimer->remainingTime() > delay)
        refreshTimer->start(delay);
}
