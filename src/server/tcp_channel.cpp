// The conversation with the school server: connect, hello, answer, download of the list, close.
#include "app/shared_state.h"
#include "bells/form1.h"
#include "server/address_check.h"
#include "server/http_text.h"
#include "server/server_answer.h"
#include "server/server_urls.h"
#include "settings/form3.h"
#include "timetable/form2.h"
#include "ui/second_timer.h"

#include <QHostAddress>
#include <QListWidget>
#include <QTcpSocket>
#include <QTimer>

namespace {
constexpr int kConnectTimeoutMs = 400;
constexpr int kPollMs = 200;

// The socket and the two timers' handlers belong to the server link alone, so they are set up at
// the first connect rather than with the window; the poll timer runs only after that.
QTcpSocket* channel(TForm3* form)
{
    if (!form->IdTCPClient1) {
        form->IdTCPClient1 = new QTcpSocket(form);
        form->IdTCPClient1->setReadBufferSize(kMaxAnswerBytes);
        form->Timer1->setInterval(kPollMs);
        QObject::connect(form->Timer1, &QTimer::timeout, form, &TForm3::Timer1Timer);
        QObject::connect(form->Timer2, &QTimer::timeout, form, &TForm3::Timer2Timer);
    }
    return form->IdTCPClient1;
}

bool isConnected(const QTcpSocket* socket)
{
    return socket && socket->state() == QAbstractSocket::ConnectedState;
}

// A message about the server in the status window. With no list loaded, the status window has
// nothing else to show, so its arrows go and its tick stops.
void showServerState(const QString& text, bool listEmpty)
{
    if (listEmpty) {
        Form1->hideArrows();
        Form1->Timer2->stop();
    }
    Form1->Label1->setText(text);
    Form1->Label1->show();
    Form2->Rectangle3->Tag = 0;
}
} // namespace

void TForm3::ServerConekt()
{
    QTcpSocket* socket = channel(this);
    // Only a dotted address is taken, so that no name lookup can hold the window beyond the
    // connect time-out; a port beyond 65535 would wrap round to another port. Both are refused
    // like missing ones.
    if (!IpRes(ip_serv) || !isPortNumber(port_serv)) {
        Timer2->stop();
        showServerState(QStringLiteral("Не указаны данные сервера\r\nПроверьте настройки"),
                        sListView2->count() == 0);
        return;
    }
    if (!isConnected(socket)) {
        socket->abort();
        socket->connectToHost(QHostAddress(plainIpv4(ip_serv)), quint16(port_serv.toUInt()));
        if (!socket->waitForConnected(kConnectTimeoutMs)) {
            socket->abort();
            if (sListView2->count() == 0)
                showServerState(QStringLiteral("Ожидание подключения ...\r\nПроверьте настройки"), true);
            Timer2->start(serverRefresh.retryMs);
            return;
        }
    }
    Timer2->start(serverRefresh.refreshMs);
    if (!Timer1->isActive())
        Timer1->start();
    soobsen(QString::fromUtf16(kHello));
}

void TForm3::soobsen(const QString& text)
{
    if (isConnected(IdTCPClient1) && IdTCPClient1->write(asciiLine(text)) >= 0) {
        IdTCPClient1->flush();
        return;
    }
    TCPDis();
}

void TForm3::TCPDis()
{
    Timer1->stop();
    if (IdTCPClient1)
        IdTCPClient1->abort(); // closes at once and throws away what was received and not read
}

void TForm3::Timer1Timer()
{
    // A server that answers and hangs up at once has still answered: what arrived is read first.
    const QString text = asciiText(IdTCPClient1->readAll());
    if (!isConnected(IdTCPClient1))
        TCPDis();
    const std::optional<ServerAnswer> answer = parseServerAnswer(text);
    if (!answer)
        return;
    Timer1->stop();
    port_HTTP = answer->httpPort;
    login_HTTP = answer->login;
    pas_HTTP = answer->password;
    const QString list = ZaprosHTTP(serverFileUrl(ip_serv, port_HTTP, schemeListPath()));
    if (list != downloadError())
        SaveWeb(list, QStringLiteral("spisok"));
    else
        showServerState(QStringLiteral("Список звонков отсутствует на сервере"), true);
    TCPDis();
}

void TForm3::Timer2Timer()
{
    if (stop_obnov_spis != 0)
        return;
    const QString shown = Form1->Label1->text();
    tek_spis = shown.left(shown.indexOf(u"\r\n"));
    ServerConekt();
}
