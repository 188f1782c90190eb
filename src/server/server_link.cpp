// The conversation with the school server: connect, hello, answer, downloads, close.
#include "server/server_link.h"

#include "app/shared_state.h"
#include "app/user_message.h"
#include "bells/bell_engine.h"
#include "bells/school_calendar.h"
#include "schemes/scheme_list_file.h"
#include "server/address_check.h"
#include "server/http_download.h"
#include "server/http_text.h"
#include "server/server_answer.h"
#include "server/server_urls.h"
#include "ui/atomic_file.h"
#include "ui/code_page.h"
#include "ui/second_timer.h"
#include "ui/tcp_channel.h"

#include <QTimer>

ServerLink* serverLink = nullptr;

namespace {
constexpr int kConnectTimeoutMs = 400;
constexpr int kPollMs = 200;
constexpr QStringView kListName = u"spisok";

const QString& unreachable()
{
    static const QString note = QStringLiteral("нет связи с сервером");
    return note;
}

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
} // namespace

ServerLink::ServerLink(BellEngine& engine, QObject* parent)
    : QObject(parent), IdTCPClient1(new TcpChannel(kMaxAnswerBytes, this)), Timer1(new QTimer(this)),
      Timer2(new QTimer(this)), engine_(engine)
{
    serverLink = this;
    Timer1->setInterval(kPollMs);
    connect(Timer1, &QTimer::timeout, this, &ServerLink::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &ServerLink::Timer2Timer);
}

ServerLink::~ServerLink()
{
    if (serverLink == this)
        serverLink = nullptr;
}

void ServerLink::ServLockal()
{
    engine_.stopTick();
    Timer2->stop();
    if (Switch == 0) {
        dir_spis = QStringLiteral("server");
        emit sourceChanged(false);
        // The stored copy rings from the first second; the server's answer replaces it later.
        engine_.loadSchemeList();
        ServerConekt();
    } else {
        tek_spis.clear();
        TCPDis();
        engine_.setServerNote({});
        dir_spis = QStringLiteral("local");
        emit sourceChanged(true);
        engine_.loadSchemeList();
    }
}

// With no list to ring from, the message takes the status window's place; otherwise the bells go
// on and a short note beside the scheme's name tells of the server.
void ServerLink::reportProblem(const QString& stripText, const QString& note)
{
    if (engine_.schemeNames().isEmpty())
        engine_.showListMessage(stripText);
    else
        engine_.setServerNote(note);
}

void ServerLink::ServerConekt()
{
    // Only a dotted address is taken, so that no name lookup can hold the program beyond the
    // connect time-out; a port beyond 65535 would wrap round to another port. Both are refused
    // like missing ones.
    if (!IpRes(ip_serv) || !isPortNumber(port_serv)) {
        Timer2->stop();
        reportProblem(QStringLiteral("Не указаны данные сервера\r\nПроверьте настройки"),
                      QStringLiteral("не указаны данные сервера"));
        return;
    }
    sinceHello_.start();
    if (!IdTCPClient1->isConnected() &&
        !IdTCPClient1->connectTo(plainIpv4(ip_serv), quint16(port_serv.toUInt()), kConnectTimeoutMs)) {
        reportProblem(QStringLiteral("Ожидание подключения ...\r\nПроверьте настройки"), unreachable());
        Timer2->start(serverRefresh.retryMs);
        return;
    }
    Timer2->start(serverRefresh.refreshMs);
    if (!Timer1->isActive())
        Timer1->start();
    soobsen(QString::fromUtf16(kHello));
}

void ServerLink::soobsen(const QString& text)
{
    if (!IdTCPClient1->send(asciiLine(text)))
        TCPDis();
}

void ServerLink::TCPDis()
{
    Timer1->stop();
    IdTCPClient1->abort();
}

void ServerLink::Timer1Timer()
{
    // A server that answers and hangs up at once has still answered: what arrived is read first.
    const QString text = asciiText(IdTCPClient1->readAll());
    if (!IdTCPClient1->isConnected())
        TCPDis();
    const std::optional<ServerAnswer> answer = parseServerAnswer(text);
    if (!answer) {
        if (sinceHello_.elapsed() > answerTimeoutMs) {
            TCPDis();
            reportProblem(QStringLiteral("Ожидание подключения ...\r\nПроверьте настройки"), unreachable());
            Timer2->start(serverRefresh.retryMs);
        }
        return;
    }
    Timer1->stop();
    port_HTTP = answer->httpPort;
    login_HTTP = answer->login;
    pas_HTTP = answer->password;
    long status = 0;
    const QString list = httpGet(serverFileUrl(ip_serv, port_HTTP, schemeListPath()), login_HTTP, pas_HTTP, &status);
    if (list == downloadError()) {
        downloadFailed(unreachable());
    } else if (status == 401 || status == 403) {
        // The school's IT person has a setting to correct, not a file to publish.
        reportProblem(QStringLiteral("Сервер не принял имя и пароль\r\nПроверьте настройки сервера"),
                      QStringLiteral("сервер не принял имя и пароль"));
    } else if (list.isEmpty()) {
        reportProblem(QStringLiteral("Список звонков отсутствует на сервере"),
                      QStringLiteral("список звонков отсутствует на сервере"));
    } else {
        takeServerList(list);
    }
    TCPDis();
}

// The list, every scheme it names and the calendar are downloaded before anything is stored: a
// server that fails half-way leaves the stored copy as it was.
void ServerLink::takeServerList(const QString& list)
{
    const QStringList names = plainFileNames(parseSchemeList(list).names);
    QStringList texts;
    for (const QString& name : names) {
        const QString text = httpGet(serverFileUrl(ip_serv, port_HTTP, schemePath(name)), login_HTTP, pas_HTTP);
        if (text == downloadError() || text.isEmpty())
            return downloadFailed(text.isEmpty() ? QStringLiteral("сервер ответил не полностью") : unreachable());
        texts << text;
    }
    // A server without a calendar has no exceptions: its empty answer is stored like a file.
    const QString calendar = httpGet(serverFileUrl(ip_serv, port_HTTP, calendarPath()), login_HTTP, pas_HTTP);
    if (calendar == downloadError())
        return downloadFailed(unreachable());
    // A scheme that cannot be stored keeps its old copy; it stops neither the others nor the list.
    const QString folder = adr + u"/server";
    for (qsizetype i = 0; i < names.size(); ++i)
        writeDownloaded(folder, names[i], texts[i]);
    writeDownloaded(folder, kCalendarName.toString(), calendar);
    // The scheme running now stays in force when the server still lists it.
    if (tek_spis.isEmpty())
        tek_spis = engine_.schemeName();
    engine_.setServerNote({});
    SaveWeb(list, kListName.toString());
}

void ServerLink::downloadFailed(const QString& note)
{
    reportProblem(QStringLiteral("Ожидание подключения ...\r\nПроверьте настройки"), note);
    Timer2->start(serverRefresh.retryMs);
}

bool ServerLink::SaveWeb(const QString& s, const QString& name)
{
    if (!writeDownloaded(schemeFolder(), name, s))
        return false;
    if (name == kListName)
        engine_.loadSchemeList();
    return true;
}

void ServerLink::Timer2Timer()
{
    // No conversation while a bell is near: the refresh is tried again a little later.
    if (stop_obnov_spis != 0) {
        Timer2->start(serverRefresh.retryMs);
        return;
    }
    tek_spis = engine_.schemeName();
    ServerConekt();
}

QString ServerLink::ZaprosHTTP(const QString& url)
{
    const QString body = httpGet(url, login_HTTP, pas_HTTP);
    if (body == downloadError())
        reopenSoon();
    return body;
}

// At once, but never more often than the retry interval after the last hello.
void ServerLink::reopenSoon()
{
    if (Switch != 0 || Timer1->isActive())
        return;
    const qint64 wait = sinceHello_.isValid() ? serverRefresh.retryMs - sinceHello_.elapsed() : 0;
    const int delay = int(std::clamp<qint64>(wait, 0, serverRefresh.retryMs));
    if (!Timer2->isActive() || Timer2->remainingTime() > delay)
        Timer2->start(delay);
}
