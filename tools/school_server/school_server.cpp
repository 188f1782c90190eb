/*
 * Answers greeting peers on one TCP port and HTTP clients on another, all from Qt's event loop.
 * After start() has opened the listeners, socket signals drive the work, and `received_` gathers
 * each socket's bytes until a whole line or request head is there. A hello goes from
 * readGreeting() to answerGreeting(); a request goes through readRequest() and answerRequest(),
 * which may ask fileFor() for a body, to sendResponse(), once per connection. The records of what
 * peers sent are guarded by `recordLock_` so that other threads can read them; the rest belongs to
 * the server's own thread.
 */
#include "school_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <QUrl>

namespace {
constexpr qsizetype kMaxRequestHead = 16 * 1024;
constexpr qsizetype kMaxGreetingLine = 1024;
// Written back to back, the two halves could reach the peer in a single read; the pause makes them
// arrive apart.
constexpr int kSplitPauseMs = 500;
// Larger files are answered with 404, since a body is read into memory whole.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;
// A whole school's computers may connect in the same moment; Qt's default queue of 50 drops the
// rest, whose second try comes after the program's 400 ms connect time-out.
constexpr int kListenBacklog = 1024;
const QStringList kFolders{QStringLiteral("zvonok"), QStringLiteral("raspisanie"), QStringLiteral("menu")};

// The CRC-32 that gzip's trailer asks for, computed bit by bit without a table. It starts from all
// ones and is inverted at the end; "123456789" gives 0xCBF43926.
quint32 crc32(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        crc ^= static_cast<unsigned char>(byte);
        // `0u - (crc & 1u)` is all ones when the lowest bit is set and 0 otherwise, so the
        // polynomial is mixed in only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Lowest byte first, as gzip wants it: 0x12345678 is appended as 78 56 34 12.
void appendLittleEndian(QByteArray& out, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// `name` has to be given in lower case, since only the header's side is lowered. The first match
// wins, and a missing header gives an empty value. trimmed() also removes the '\r' that splitting
// at '\n' leaves behind.
QByteArray headerValue(const QByteArray& head, const QByteArray& name)
{
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

// Keeps a request inside its folder: the name comes from a percent-decoded path, so it may hold
// separators or be "..".
bool isPlainName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(u'\\') && !name.contains(QChar(0));
}
} // namespace

// HTTP's "deflate" means a zlib stream, so its header and checksum stay in.
QByteArray deflatePacked(const QByteArray& data)
{
    return qCompress(data).mid(4); // qCompress puts the length before a zlib stream
}

QByteArray gzipPacked(const QByteArray& data)
{
    const QByteArray zlib = deflatePacked(data);
    // The length is passed because the header contains zero bytes, at which a plain C string would
    // end.
    QByteArray out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    // The 6 bytes left out are zlib's 2-byte header and 4-byte checksum: of a 100-byte stream,
    // bytes 2 to 95 are kept.
    out += zlib.mid(2, zlib.size() - 6); // the raw deflate data between zlib's header and checksum
    // The trailer describes the unpacked data, checksum first and then the length.
    appendLittleEndian(out, crc32(data));
    appendLittleEndian(out, quint32(data.size()));
    return out;
}

SchoolServer::SchoolServer(SchoolServerOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)), tcp_(new QTcpServer(this)), http_(new QTcpServer(this))
{
    connect(tcp_, &QTcpServer::newConnection, this, &SchoolServer::takeTcpConnection);
    connect(http_, &QTcpServer::newConnection, this, &SchoolServer::takeHttpConnection);
}

bool SchoolServer::start()
{
    // The backlog only counts if it is set before listen().
    tcp_->setListenBacklogSize(kListenBacklog);
    http_->setListenBacklogSize(kListenBacklog);
    if (!options_.greetingOnly && !http_->listen(options_.listen, options_.httpPort)) {
        error_ = u"HTTP port: " + http_->errorString();
        return false;
    }
    if (!tcp_->listen(options_.listen, options_.tcpPort)) {
        error_ = u"TCP port: " + tcp_->errorString();
        // Without this a failed start would leave the HTTP port open.
        http_->close();
        return false;
    }
    // Asks the sockets for the real ports, since the options may have said 0. A listener that was
    // never started reports 0.
    httpPort_ = http_->serverPort();
    tcpPort_ = tcp_->serverPort();
    return true;
}

QList<QByteArray> SchoolServer::httpRequests() const
{
    QMutexLocker lock(&recordLock_);
    return httpRequests_;
}

QList<QByteArray> SchoolServer::greetingLines() const
{
    QMutexLocker lock(&recordLock_);
    return greetingLines_;
}

int SchoolServer::tcpConnections() const
{
    QMutexLocker lock(&recordLock_);
    return tcpConnections_;
}

void SchoolServer::takeTcpConnection()
{
    while (QTcpSocket* socket = tcp_->nextPendingConnection()) {
        {
            // The lock ends with this block, before refused() is emitted: a slot that calls
            // tcpConnections() would otherwise block on the same mutex. Refused peers are counted
            // too.
            QMutexLocker lock(&recordLock_);
            ++tcpConnections_;
        }
        // Comes before readyRead is connected, so nothing a refused peer sends is read or
        // recorded. The disconnected handler isn't connected yet either, hence the deleteLater()
        // by hand.
        if (!isAllowed(socket->peerAddress())) {
            emit refused(socket->peerAddress());
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readGreeting(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // A later socket may get the same address, and would then start with this one's
            // leftover bytes.
            received_.remove(socket);
            socket->deleteLater();
        });
    }
}

bool SchoolServer::isAllowed(const QHostAddress& peer) const
{
    // A listener on "::" sees IPv4 peers as "::ffff:a.b.c.d"; the list names them as IPv4.
    bool isIpv4 = false;
    const quint32 ipv4 = peer.toIPv4Address(&isIpv4);
    const QHostAddress address = isIpv4 ? QHostAddress(ipv4) : peer;
    return options_.allow.isEmpty() ||
           std::any_of(options_.allow.cbegin(), options_.allow.cend(),
                       [&](const QPair<QHostAddress, int>& subnet) { return address.isInSubnet(subnet); });
}

void SchoolServer::readGreeting(QTcpSocket* socket)
{
    QByteArray& buffer = received_[socket];
    buffer += socket->readAll();
    qsizetype end;
    // One read may bring several lines or part of one. "conec" followed by "Zvon\r\n" waits in the
    // buffer after the first read and is answered after the second.
    while ((end = buffer.indexOf('\n')) >= 0) {
        QByteArray line = buffer.left(end);
        buffer.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        {
            QMutexLocker lock(&recordLock_);
            greetingLines_ << line;
        }
        if (line == "conecZvon")
            answerGreeting(socket);
    }
    // Only an unfinished line is left here; a peer that never sends '\n' is cut off before it can
    // grow the buffer without end.
    if (buffer.size() > kMaxGreetingLine)
        socket->abort();
}

// With port 8080, login "bell" and password "pw" the answer is "conec$8080$-$-$-$-$-$-$bell$pw$",
// with no line end after it.
void SchoolServer::answerGreeting(QTcpSocket* socket)
{
    const QString port =
        options_.advertisedHttpPort.isEmpty() ? QString::number(httpPort_) : options_.advertisedHttpPort;
    // Fields 2 to 7 mean nothing to the bell program; they are there so that the credentials
    // stand where it looks for them.
    const QByteArray answer = "conec$" + port.toUtf8() + "$-$-$-$-$-$-$" + options_.login.toUtf8() + '$' +
                              options_.password.toUtf8() + '$';
    using Greeting = SchoolServerOptions::Greeting;
    switch (options_.greeting) {
    case Greeting::Normal:
        socket->write(answer);
        break;
    case Greeting::Split: {
        const qsizetype half = answer.size() / 2;
        socket->write(answer.left(half));
        // The socket is the timer's context, so the second half is dropped if the socket is
        // deleted during the pause.
        QTimer::singleShot(kSplitPauseMs, socket, [socket, rest = answer.mid(half)] { socket->write(rest); });
        break;
    }
    case Greeting::Foreign:
        socket->write("hello$" + port.toUtf8() + "$-$-$-$-$-$-$intruder$secret$");
        break;
    case Greeting::Silent:
        break;
    case Greeting::AnswerAndClose:
        socket->write(answer);
        // Closes only after the answer has been written out; abort() would throw it away.
        socket->disconnectFromHost();
        break;
    }
}

void SchoolServer::takeHttpConnection()
{
    while (QTcpSocket* socket = http_->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            received_.remove(socket);
            socket->deleteLater();
        });
    }
}

void SchoolServer::readRequest(QTcpSocket* socket)
{
    QByteArray& head = received_[socket];
    head += socket->readAll();
    const qsizetype end = head.indexOf("\r\n\r\n");
    if (end < 0) {
        if (head.size() > kMaxRequestHead)
            socket->abort();
        return;
    }
    // Keeps the last line's "\r\n" but not the blank line, so answerRequest() finds the end of the
    // request line even when no headers follow.
    const QByteArray complete = head.left(end + 2);
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr); // one request per connection
    {
        QMutexLocker lock(&recordLock_);
        httpRequests_ << complete;
    }
    // Comes after the recording, so a stalled request still shows up in httpRequests().
    if (options_.stall)
        return;
    // The timer gets its own copy, `complete`, because `head` refers to an entry that goes away
    // when the client disconnects.
    if (options_.delayMs > 0)
        QTimer::singleShot(options_.delayMs, socket,
                           [this, socket, complete] { answerRequest(socket, complete); });
    else
        answerRequest(socket, complete);
}

// The order of the checks decides the answer: form, method and credentials come first, so dropped
// paths and the fixed status apply only to well-formed GET requests with the right login.
void SchoolServer::answerRequest(QTcpSocket* socket, const QByteArray& head)
{
    const QByteArray requestLine = head.left(head.indexOf("\r\n"));
    const QList<QByteArray> parts = requestLine.split(' ');
    if (parts.size() != 3 || !parts[2].startsWith("HTTP/"))
        return sendResponse(socket, requestLine, 400, {});
    if (parts[0] != "GET")
        return sendResponse(socket, requestLine, 405, {});
    const QByteArray expected =
        "Basic " + QString(options_.login + u':' + options_.password).toUtf8().toBase64();
    if (headerValue(head, "authorization") != expected)
        return sendResponse(socket, requestLine, 401, "Unauthorized\n");
    // The query is cut off before decoding, so that an encoded "%3F" stays part of the file name.
    const QByteArray target = parts[1].split('?').first();
    if (options_.dropPaths.contains(QUrl::fromPercentEncoding(target))) {
        socket->abort();
        return;
    }
    if (options_.status != 0)
        return sendResponse(socket, requestLine, options_.status, reasonPhrase(options_.status) + '\n');
    QByteArray body;
    const int status = fileFor(target, body);
    sendResponse(socket, requestLine, status, status == 200 ? body : reasonPhrase(status) + '\n');
}

int SchoolServer::fileFor(const QByteArray& target, QByteArray& body) const
{
    // Decoding comes before the split, so an encoded slash separates too: "/menu/a%2Fb" has four
    // parts and gets 404.
    const QString path = QUrl::fromPercentEncoding(target);
    const QStringList parts = path.split(u'/');
    // "/folder/name": three parts, the first empty.
    if (parts.size() != 3 || !parts[0].isEmpty() || !kFolders.contains(parts[1]) || !isPlainName(parts[2]))
        return 404;
    QFile file(QDir(options_.folder).filePath(parts[1] + u'/' + parts[2]));
    // A folder's "template" file stands for every missing file of its kind: a sample folder with
    // raspisanie/template.ini2 serves a timetable for whatever date is asked.
    if (!file.exists())
        file.setFileName(QDir(options_.folder).filePath(parts[1] + u"/template." + QFileInfo(parts[2]).suffix()));
    // Also catches the case where there is no template. The size is checked before readAll() loads
    // the file.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize)
        return 404;
    body = file.readAll();
    return 200;
}

void SchoolServer::sendResponse(QTcpSocket* socket, const QByteArray& requestLine, int status,
                                QByteArray body)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    head += "Content-Type: text/plain";
    if (!options_.charset.isEmpty())
        head += "; charset=" + options_.charset;
    head += "\r\n";
    // Tells the client which scheme to use; a 401 answer has to carry this header.
    if (status == 401)
        head += "WWW-Authenticate: Basic realm=\"school\"\r\n";
    // Has to happen before Content-Length is written, which counts the packed bytes.
    if (options_.encoding == "gzip" || options_.encoding == "deflate") {
        body = options_.encoding == "gzip" ? gzipPacked(body) : deflatePacked(body);
        head += "Content-Encoding: " + options_.encoding + "\r\n";
    }
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
    socket->write(head + body);
    // Lets the queued bytes go out first and then closes, as "Connection: close" promises.
    socket->disconnectFromHost();
    emit served(requestLine, status);
}
