// Downloads from the school server over HTTP, on libcurl.
#include "server/http_download.h"

#include "server/curl_library.h"
#include "server/http_text.h"

#include <QUrl>
#include <memory>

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

void setOptions(const CurlLibrary& lib, CURL* curl, const QByteArray& url, curl_slist* headers, Body* body)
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
    set(curl, CURLOPT_CONNECTTIMEOUT_MS, kConnectMs);
    // libcurl has no separate send and response time-outs: the request as a whole gets their sum.
    set(curl, CURLOPT_TIMEOUT_MS, kConnectMs + kSendMs + kResponseMs);
    set(curl, CURLOPT_ACCEPT_ENCODING, ""); // every encoding curl can unpack
    set(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(kMaxDownloadBytes));
    set(curl, CURLOPT_WRITEFUNCTION, collect);
    set(curl, CURLOPT_WRITEDATA, body);
}
} // namespace

QString httpGet(const QString& url, const QString& login, const QString& password, long* statusCode)
{
    const QByteArray target = requestUrl(url);
    if (target.isEmpty())
        return downloadError();
    const CurlLibrary* lib = curlLibrary();
    if (!lib)
        return downloadError();
    Handle curl(lib->easy_init(), lib->easy_cleanup);
    if (!curl)
        return downloadError();
    const QByteArray authorization = "Authorization: " + basicAuthorization(login, password);
    HeaderList headers(lib->slist_append(nullptr, authorization.constData()), lib->slist_free_all);
    if (!headers)
        return downloadError();

    Body body;
    setOptions(*lib, curl.get(), target, headers.get(), &body);
    if (lib->easy_perform(curl.get()) != CURLE_OK || body.tooLarge)
        return downloadError();
    long status = 0;
    lib->easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    if (statusCode)
        *statusCode = status;
    if (status != 200)
        return {};
    const char* contentType = nullptr;
    lib->easy_getinfo(curl.get(), CURLINFO_CONTENT_TYPE, &contentType);
    return bodyText(body.bytes, QByteArray(contentType));
}
