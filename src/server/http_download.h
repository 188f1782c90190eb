#pragma once
#include <QString>
#include <atomic>

// How long a download may take. A school's network may be slow, so there is no limit on the
// whole request that a slow but steady server would run into: a transfer ends when it stalls.
struct DownloadLimits {
    long connectMs = 3000;
    // Ended when fewer than one byte a second arrives over this long, the wait for the answer included.
    long stallSeconds = 10;
    // A guard against a server that trickles for ever; a school's file takes seconds.
    long wholeSeconds = 5 * 60;
};

// What the server said of the version of a file it sent, to ask next time whether it changed.
struct FileVersion {
    QByteArray etag;
    QByteArray lastModified;
    bool isKnown() const { return !etag.isEmpty() || !lastModified.isEmpty(); }
};

// What one request came to.
struct HttpAnswer {
    enum class Failure { None, NoConnection, TooSlow };
    Failure failure = Failure::None;
    long status = 0;     // of an answer that came; 304 when the `known` version is still current
    QString body;        // of a 200 answer, as text
    FileVersion version; // of a 200 answer
};

// One blocking HTTP GET from the school server with Basic authentication, on a fresh connection.
// The body is decoded by its charset and unpacked when compressed. With a `known` version the
// server is asked to send the file only when it changed. A request that cannot be carried out (no
// connection, a stall, a URL without a port, a body larger than kMaxDownloadBytes, or `cancel` set
// meanwhile) is a failure. Credentials are never logged. Safe on any thread.
HttpAnswer httpRequest(const QString& url, const QString& login, const QString& password,
                       const DownloadLimits& limits = {}, const std::atomic<bool>* cancel = nullptr,
                       const FileVersion& known = {});

// The body of a 200 answer, the empty text for another status, downloadError() for a failure.
QString httpGet(const QString& url, const QString& login, const QString& password,
                const DownloadLimits& limits = {});

inline constexpr qint64 kMaxDownloadBytes = 8 * 1024 * 1024;
