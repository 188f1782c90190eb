// Downloads from the school server over HTTP, on libcurl.
#include "server/http_download.h"

#include "server/http_text.h"

#include <QUrl>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace {
constexpr long kConnectMs = 1000;
constexpr long kSendMs = 600;
constexpr long kResponseMs = 900;

struct Body {
    QByteArray bytes;
    bool tooLarge = false;
};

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

void initialiseCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The URL as sent: the program's URLs always name the port; "http://host:/path" would otherwise
// quietly go to port 80.
QByteArray requestUrl(const QString& url)
{
    const QUrl parsed(url);
    if (!parsed.isValid() || parsed.scheme() != u"http" || parsed.host().isEmpty() || parsed.port() < 1)
        return {};
    return parsed.toEncoded();
}

using Handle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

void setOptions(CURL* curl, const QByteArray& url, curl_slist* headers, Body* body)
{
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // The school server is on the local network: a proxy named in the environment must not see
    // the credentials.
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, kConnectMs);
    // libcurl has no separate send and response time-outs: the request as a whole gets their sum.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, kConnectMs + kSendMs + kResponseMs);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, ""); // every encoding curl can unpack
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(kMaxDownloadBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, body);
}
} // namespace

QString httpGet(const QString& url, const QString& login, const QString& password)
{
    const QByteArray target = requestUrl(url);
    if (target.isEmpty())
        return downloadError();
    initialiseCurlOnce();
    Handle curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        return downloadError();
    const QByteArray authorization = "Authorization: " + basicAuthorization(login, password);
    HeaderList headers(curl_slist_append(nullptr, authorization.constData()), curl_slist_free_all);
    if (!headers)
        return downloadError();

    Body body;
    setOptions(curl.get(), target, headers.get(), &body);
    if (curl_easy_perform(curl.get()) != CURLE_OK || body.tooLarge)
        return downloadError();
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    if (status != 200)
        return {};
    const char* contentType = nullptr;
    curl_easy_getinfo(curl.get(), CURLINFO_CONTENT_TYPE, &contentType);
    return bodyText(body.bytes, QByteArray(contentType));
}
