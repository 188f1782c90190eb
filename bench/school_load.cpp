// Many classroom computers against one school server at once, as the program talks to it: the TCP
// greeting, then one HTTP request per file on a fresh connection (the scheme list, ten schemes and
// today's timetable), with the program's time-outs. Every client does a round at the same moment,
// then again every few seconds, for a minute; prints latencies, failures and the server's CPU.
//
//   school_load folder DIR DATE        writes a school folder with ten schemes and DATE's timetable
//   school_load run PORT DATE CLIENTS SECONDS INTERVAL PID...
//                                      loads the greeting on 127.0.0.1:PORT; PIDs are the server's
//                                      processes (their children count too); every file is
//                                      downloaded at every refresh
//   school_load revalidate PORT ...    the same, each client asking with If-None-Match and
//                                      If-Modified-Since whether a file it holds changed, as the
//                                      program does; an unchanged file comes back as "304"
#include "program_run.h"
#include "timetable_text.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QUrl>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <curl/curl.h>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;
constexpr long kConnectMs = 1000; // the program's HTTP time-outs
constexpr long kRequestMs = 2500;
constexpr int kGreetingConnectMs = 400; // and its greeting's connect time-out
constexpr int kGreetingAnswerMs = 2000;
constexpr int kSchemes = 10;

QByteArray cp1251(const QString& text)
{
    return QStringEncoder("windows-1251").encode(text);
}

QString schemeName(int i)
{
    return u"Схема " + QString::number(i + 1);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Ten schemes of ten lessons on every weekday, the list naming them, the day's timetable of a
// school of 40 classes and 8 lessons, and its rooms.
int writeFolder(const QString& dir, const QString& date)
{
    QString list = QStringLiteral("Уроки закончились.\r\n\r\n---\r\nУроки еще не начались.\r\n\r\n---\r\n");
    QByteArray scheme;
    for (int lesson = 0; lesson < 10; ++lesson) {
        const int start = 8 * 60 + lesson * 55;
        const QString group = QStringLiteral("%1:%2:%3:%4:45:%5:")
                                  .arg(start / 60)
                                  .arg(start % 60, 2, 10, QChar(u'0'))
                                  .arg((start + 45) / 60)
                                  .arg((start + 45) % 60, 2, 10, QChar(u'0'))
                                  .arg(lesson < 9 ? QStringLiteral("10") : QString());
        scheme += group.repeated(7).toLatin1() + "\r\n";
    }
    bool ok = true;
    for (int i = 0; i < kSchemes; ++i) {
        list += schemeName(i) + u"\r\n";
        ok = ok && writeFile(dir + u"/zvonok/" + schemeName(i) + u".ini", scheme);
    }
    QString rooms;
    for (int room = 100; room < 400; ++room)
        rooms += QString::number(room) + u'/';
    ok = ok && writeFile(dir + u"/zvonok/spisok.ini", cp1251(list)) &&
         writeFile(dir + u"/raspisanie/" + date + u".ini2", cp1251(schoolTimetableText(8, 40))) &&
         writeFile(dir + u"/raspisanie/kab.ini", cp1251(rooms));
    return ok ? 0 : 1;
}

struct Greeting {
    QByteArray httpPort, login, password;
};

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The greeting as the program has it: connect within 400 ms, hello, the "$"-separated answer.
std::optional<Greeting> greet(quint16 port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return std::nullopt;
    timeval connectLimit{0, kGreetingConnectMs * 1000};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &connectLimit, sizeof connectLimit);
    timeval answerLimit{kGreetingAnswerMs / 1000, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &answerLimit, sizeof answerLimit);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    QByteArray answer;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        send(fd, "conecZvon\r\n", 11, MSG_NOSIGNAL) == 11) {
        char buffer[512];
        ssize_t got = 0;
        while (answer.count('$') < 10 && (got = recv(fd, buffer, sizeof buffer, 0)) > 0)
            answer.append(buffer, got);
    }
    close(fd);
    const QList<QByteArray> fields = answer.mid(5).split('$');
    if (!answer.startsWith("conec") || fields.size() < 11)
        return std::nullopt;
    return Greeting{fields[1], fields[8], fields[9]};
}

size_t collect(char* data, size_t size, size_t count, void* body)
{
    static_cast<QByteArray*>(body)->append(data, qsizetype(size * count));
    return size * count;
}

// A file a client holds: its body and the validators the server gave it.
struct HeldFile {
    QByteArray body, etag, lastModified;
};
// By path.
using HeldFiles = std::map<QString, HeldFile>;

size_t collectValidators(char* data, size_t size, size_t count, void* target)
{
    auto* file = static_cast<HeldFile*>(target);
    const QByteArray line(data, qsizetype(size * count));
    const qsizetype colon = line.indexOf(':');
    const QByteArray name = line.left(std::max<qsizetype>(colon, 0)).toLower();
    if (name == "etag")
        file->etag = line.mid(colon + 1).trimmed();
    else if (name == "last-modified")
        file->lastModified = line.mid(colon + 1).trimmed();
    return size * count;
}

// One GET on a fresh connection, as the program makes it; the body, or nullopt on any failure.
// With `held`, an unchanged file is asked for with its validators and taken from there. `bytes`
// grows by what came over the wire, head and body.
std::optional<QByteArray> get(const Greeting& greeting, const QString& path, HeldFiles* held, qint64& bytes)
{
    CURL* curl = curl_easy_init();
    const QByteArray url = "http://127.0.0.1:" + greeting.httpPort + QUrl::toPercentEncoding(path, "/");
    const QByteArray auth =
        "Authorization: Basic " + QByteArray(greeting.login + ':' + greeting.password).toBase64();
    curl_slist* headers = curl_slist_append(nullptr, auth.constData());
    const HeldFile known = held && held->count(path) ? held->at(path) : HeldFile{};
    if (!known.etag.isEmpty())
        headers = curl_slist_append(headers, QByteArray("If-None-Match: " + known.etag).constData());
    if (!known.lastModified.isEmpty())
        headers = curl_slist_append(headers, QByteArray("If-Modified-Since: " + known.lastModified).constData());
    HeldFile received;
    QByteArray& body = received.body;
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, kConnectMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, kRequestMs);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, collectValidators);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &received);
    long status = 0;
    const bool done = curl_easy_perform(curl) == CURLE_OK &&
                      curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK &&
                      (status == 200 || (status == 304 && !known.body.isEmpty()));
    curl_off_t bodyBytes = 0;
    long headBytes = 0;
    curl_easy_getinfo(curl, CURLINFO_SIZE_DOWNLOAD_T, &bodyBytes);
    curl_easy_getinfo(curl, CURLINFO_HEADER_SIZE, &headBytes);
    bytes += qint64(bodyBytes) + headBytes;
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (done && status == 304)
        return known.body;
    if (done && held)
        (*held)[path] = received;
    return done && !body.isEmpty() ? std::optional(body) : std::nullopt;
}

// The scheme names of the list, lines 7 to 16.
QStringList listedNames(const QByteArray& list)
{
    QStringList names =
        QString(QStringDecoder("windows-1251").decode(list)).split(QStringLiteral("\r\n")).mid(6, kSchemes);
    names.removeAll(QString());
    return names;
}

struct Results {
    std::mutex lock;
    std::vector<double> greetings, requests, rounds; // ms
    int failedGreetings = 0, failedRequests = 0;
    qint64 bytes = 0; // received over HTTP
};

// One client's refresh: the greeting, the list, its schemes, the day's timetable.
void round(quint16 port, const QString& date, HeldFiles* held, Results& results)
{
    std::vector<double> requests;
    int failed = 0;
    qint64 bytes = 0;
    const auto start = Clock::now();
    const auto greeting = greet(port);
    const double greetingMs = msSince(start);
    if (greeting) {
        const auto timed = [&](const QString& path) {
            const auto t = Clock::now();
            auto body = get(*greeting, path, held, bytes);
            requests.push_back(msSince(t));
            failed += body ? 0 : 1;
            return body;
        };
        const auto list = timed(QStringLiteral("/zvonok/spisok.ini"));
        for (const QString& name : list ? listedNames(*list) : QStringList())
            timed(u"/zvonok/" + name + u".ini");
        timed(u"/raspisanie/" + date + u".ini2");
        failed += list && listedNames(*list).size() == kSchemes ? 0 : 1;
    }
    const double roundMs = msSince(start);
    std::lock_guard guard(results.lock);
    if (greeting) {
        results.greetings.push_back(greetingMs);
        results.rounds.push_back(roundMs);
    } else {
        ++results.failedGreetings;
    }
    results.requests.insert(results.requests.end(), requests.begin(), requests.end());
    results.failedRequests += failed;
    results.bytes += bytes;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p / 100 * double(values.size())))];
}

// The CPU time of the processes and all their descendants, from /proc.
double cpuSecondsOfTree(pid_t pid)
{
    double seconds = cpuSecondsOf(pid);
    QFile children(u"/proc/" + QString::number(pid) + u"/task/" + QString::number(pid) + u"/children");
    if (children.open(QIODevice::ReadOnly))
        for (const QByteArray& child : children.readAll().split(' '))
            if (!child.trimmed().isEmpty())
                seconds += cpuSecondsOfTree(pid_t(child.trimmed().toInt()));
    return seconds;
}

std::vector<double> serverCpu(const std::vector<pid_t>& pids)
{
    std::vector<double> seconds;
    for (const pid_t pid : pids)
        seconds.push_back(cpuSecondsOfTree(pid));
    return seconds;
}

QString processName(pid_t pid)
{
    QFile comm(u"/proc/" + QString::number(pid) + u"/comm");
    return comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll().trimmed())
                                          : QString::number(pid);
}

int run(quint16 port, const QString& date, int clients, int seconds, int interval,
        const std::vector<pid_t>& pids, bool revalidate)
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    Results results;
    const int rounds = std::max(1, seconds / interval);
    std::barrier start(clients + 1);
    std::vector<std::thread> threads;
    const auto begin = Clock::now() + std::chrono::milliseconds(500);
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&] {
            HeldFiles held;
            start.arrive_and_wait();
            for (int r = 0; r < rounds; ++r) {
                std::this_thread::sleep_until(begin + std::chrono::seconds(r * interval));
                round(port, date, revalidate ? &held : nullptr, results);
            }
        });
    const std::vector<double> cpuBefore = serverCpu(pids);
    start.arrive_and_wait();
    for (std::thread& t : threads)
        t.join();
    const std::vector<double> cpuAfter = serverCpu(pids);
    std::printf("clients %d, rounds %d (every %d s), requests %zu, failed greetings %d, failed requests %d\n",
                clients, rounds, interval, results.requests.size(), results.failedGreetings,
                results.failedRequests);
    std::printf("greeting ms: p50 %.2f p99 %.2f max %.2f\n", percentile(results.greetings, 50),
                percentile(results.greetings, 99), percentile(results.greetings, 100));
    std::printf("request ms: p50 %.2f p99 %.2f max %.2f\n", percentile(results.requests, 50),
                percentile(results.requests, 99), percentile(results.requests, 100));
    std::printf("round ms (greeting + 12 requests): p50 %.1f p99 %.1f max %.1f\n",
                percentile(results.rounds, 50), percentile(results.rounds, 99),
                percentile(results.rounds, 100));
    std::printf("received over HTTP: %.1f KiB per client round\n",
                double(results.bytes) / 1024 / (clients * rounds));
    for (size_t i = 0; i < pids.size(); ++i) {
        const double cpu = cpuAfter[i] - cpuBefore[i];
        std::printf(
            "server CPU, %s: %.2f s in all, %.3f ms per client round, %.1f ms per client per minute\n",
            qPrintable(processName(pids[i])), cpu, 1000 * cpu / (clients * rounds),
            1000 * cpu / clients * 60 / (rounds * interval));
    }
    return results.failedGreetings + results.failedRequests == 0 ? 0 : 1;
}
} // namespace

int main(int argc, char* argv[])
{
    const QStringList args = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i)
            list << QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    if (args.size() == 3 && args[0] == u"folder")
        return writeFolder(args[1], args[2]);
    if (args.size() >= 7 && (args[0] == u"run" || args[0] == u"revalidate")) {
        std::vector<pid_t> pids;
        for (const QString& pid : args.mid(6))
            pids.push_back(pid_t(pid.toInt()));
        return run(quint16(args[1].toUInt()), args[2], args[3].toInt(), args[4].toInt(), args[5].toInt(),
                   pids, args[0] == u"revalidate");
    }
    std::fprintf(stderr, "usage: school_load folder DIR DATE | run|revalidate PORT DATE CLIENTS SECONDS INTERVAL "
                         "PID...\n");
    return 2;
}
