// Downloads from the school server over HTTP, on libcurl.
#include "server/http_download.h"

#include "server/curl_library.h"
#include "server/http_text.h"

#include <QUrl>
#include <memory>

namespace {
// What collect gathers during one transfer. tooLarge marks a transfer that collect itself stopped,
// which curl reports as just another error code.
struct Body {
    QByteArray bytes;
    bool tooLarge = false;
};

// Curl calls this for each piece of the body, already unpacked, so the limit holds for the
// unpacked size even when the server declares none. The piece that would pass the limit is not
// stored: bytes never grows beyond kMaxDownloadBytes.
size_t collect(char* data, size_t size, size_t count, void* target)
{
    auto* body = static_cast<Body*>(target);
    const size_t length = size * count;
    if (body->bytes.size() + qint64(length) > kMaxDownloadBytes) {
        body->tooLarge = true;
        return 0; // makes curl stop with a write error
    }
    body->bytes.append(data, qsizetype(length));
    return length;
}

// The URL as sent: the program's URLs always name the port; "http://host:/path" would otherwise
// quietly go to port 80.
QByteArray requestUrl(const QString& url)
{
    const QUrl parsed(url);
    // port() is -1 when the URL names none, so the last test refuses both a missing port and port
    // 0. The empty result tells httpRequest to give up before curl is loaded.
    if (!parsed.isValid() || parsed.scheme() != u"http" || parsed.host().isEmpty() || parsed.port() < 1)
        return {};
    return parsed.toEncoded();
}

// Takes the validators from the answer's header lines, one line a call.
size_t collectVersion(char* data, size_t size, size_t count, void* target)
{
    auto* version = static_cast<FileVersion*>(target);
    const size_t length = size * count;
    // The line has no terminating zero, hence the explicit length. It is cut at the first colon
    // only, so a time such as 10:30:00 in the value stays whole, and the name is compared in lower
    // case because header names ignore case.
    const QByteArray line(data, qsizetype(length));
    const qsizetype colon = line.indexOf(':');
    if (colon < 0)
        return length;
    const QByteArray name = line.left(colon).trimmed().toLower();
    const QByteArray value = line.mid(colon + 1).trimmed();
    if (name == "etag")
        version->etag = value;
    else if (name == "last-modified")
        version->lastModified = value;
    // Lines that are not wanted must also report their full length; any other number makes curl
    // abort the transfer.
    return length;
}

// The request's own header lines: the credentials, and the version already held.
QList<QByteArray> requestHeaders(const QString& login, const QString& password, const FileVersion& known)
{
    // The validators go back exactly as the server sent them, the quotes of an ETag included. If
    // they still match, the server can answer 304 without a body.
    QList<QByteArray> lines{"Authorization: " + basicAuthorization(login, password)};
    if (!known.etag.isEmpty())
        lines << "If-None-Match: " + known.etag;
    if (!known.lastModified.isEmpty())
        lines << "If-Modified-Since: " + known.lastModified;
    return lines;
}

using Handle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// Curl calls this regularly during the transfer, also while no data comes. A result other than 0
// aborts it, and httpRequest then reports NoConnection.
int checkCancel(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const std::atomic<bool>*>(cancel)->load() ? 1 : 0;
}

void setLimits(const CurlLibrary& lib, CURL* curl, const DownloadLimits& limits, const std::atomic<bool>* cancel)
{
    const auto set = lib.easy_setopt;
    set(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectMs);
    set(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(curl, CURLOPT_LOW_SPEED_TIME, limits.stallSeconds);
    set(curl, CURLOPT_TIMEOUT, limits.wholeSeconds);
    // Curl leaves progress calls off by default, so without NOPROGRESS set to 0 the flag would
    // never be looked at. Curl keeps only the pointer: the flag must outlive the transfer.
    if (cancel) {
        set(curl, CURLOPT_NOPROGRESS, 0L);
        set(curl, CURLOPT_XFERINFOFUNCTION, checkCancel);
        set(curl, CURLOPT_XFERINFODATA, cancel);
    }
}

// Curl copies the URL but keeps the pointers to headers, body and version, so these must stay
// alive until easy_perform returns.
void setOptions(const CurlLibrary& lib, CURL* curl, const QByteArray& url, curl_slist* headers, Body* body,
                FileVersion* version)
{
    const auto set = lib.easy_setopt;
    set(curl, CURLOPT_URL, url.constData());
    set(curl, CURLOPT_PROTOCOLS_STR, "http");
    set(curl, CURLOPT_HTTPGET, 1L);
    set(curl, CURLOPT_HTTPHEADER, headers);
    // The school server is on the local network: a proxy named in the environment must not see
    // the credentials.
    set(curl, CURLOPT_PROXY, "");
    set(curl, CURLOPT_NOSIGNAL, 1L);
    set(curl, CURLOPT_ACCEPT_ENCODING, ""); // every encoding curl can unpack
    set(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(kMaxDownloadBytes));
    set(curl, CURLOPT_WRITEFUNCTION, collect);
    set(curl, CURLOPT_WRITEDATA, body);
    set(curl, CURLOPT_HEADERFUNCTION, collectVersion);
    set(curl, CURLOPT_HEADERDATA, version);
}

// A time-out once connected is a server too slow to finish; before, there is no connection.
HttpAnswer::Failure failureOf(const CurlLibrary& lib, CURL* curl, CURLcode code)
{
    // The connect time stays 0 until a connection is made. A server that accepts after 20 ms and
    // then sends nothing for stallSeconds gives TooSlow; one that never accepts gives
    // NoConnection, as does every error other than a time-out.
    curl_off_t connectedAfter = 0;
    lib.easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connectedAfter);
    return code == CURLE_OPERATION_TIMEDOUT && connectedAfter > 0 ? HttpAnswer::Failure::TooSlow
                                                                  : HttpAnswer::Failure::NoConnection;
}
} // namespace

HttpAnswer httpRequest(const QString& url, const QString& login, const QString& password,
                       const DownloadLimits& limits, const std::atomic<bool>* cancel, const FileVersion& known)
{
    const HttpAnswer noConnection{HttpAnswer::Failure::NoConnection};
    const QByteArray target = requestUrl(url);
    if (target.isEmpty())
        return noConnection;
    const CurlLibrary* lib = curlLibrary();
    if (!lib)
        return noConnection;
    Handle curl(lib->easy_init(), lib->easy_cleanup);
    if (!curl)
        return noConnection;
    HeaderList headers(nullptr, lib->slist_free_all);
    for (const QByteArray& line : requestHeaders(login, password, known)) {
        // On success the result is the head of the whole list; on failure it is null and the old
        // list still belongs to headers, which frees it on return.
        curl_slist* longer = lib->slist_append(headers.get(), line.constData());
        if (!longer)
            return noConnection;
        // Ownership is given up before the reset, which would otherwise free the old nodes that
        // the longer list still contains.
        headers.release();
        headers.reset(longer);
    }

    Body body;
    FileVersion version;
    setOptions(*lib, curl.get(), target, headers.get(), &body, &version);
    setLimits(*lib, curl.get(), limits, cancel);
    const CURLcode code = lib->easy_perform(curl.get());
    if (code != CURLE_OK || body.tooLarge)
        return {body.tooLarge ? HttpAnswer::Failure::NoConnection : failureOf(*lib, curl.get(), code)};
    HttpAnswer answer;
    lib->easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &answer.status);
    // Any other status is an answer, not a failure: body and version stay empty and the caller
    // judges the status. Redirects are not followed, so a 302 comes back as 302.
    if (answer.status != 200)
        return answer;
    // Stays null when the answer has no Content-Type; the QByteArray made from it is then empty
    // and bodyText falls back to UTF-8. The string belongs to the handle, so it is used before the
    // handle is closed.
    const char* contentType = nullptr;
    lib->easy_getinfo(curl.get(), CURLINFO_CONTENT_TYPE, &contentType);
    answer.body = bodyText(body.bytes, QByteArray(contentType));
    answer.version = version;
    return answer;
}

QString httpGet(const QString& url, const QString& login, const QString& password, const DownloadLimits& limits)
{
    // Runs without a cancel flag or a known version, so only the limits can end it early and no
    // 304 is asked for.
    const HttpAnswer answer = httpRequest(url, login, password, limits);
    return answer.failure == HttpAnswer::Failure::None ? answer.body : downloadError();
}
