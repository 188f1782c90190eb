#pragma once
#include <QString>

// One blocking HTTP GET from the school server with Basic authentication, on a fresh connection.
// Returns the body as text (decoded by its charset, unpacked when compressed), the empty text when
// the server answers with a status other than 200, or downloadError() when the request cannot be
// carried out: no connection, a time-out (the whole request ends within about 2.5 s), a URL
// without a port, or a body larger than kMaxDownloadBytes. Credentials are never logged.
// `statusCode`, when given, receives the status of an answer that came.
QString httpGet(const QString& url, const QString& login, const QString& password, long* statusCode = nullptr);

inline constexpr qint64 kMaxDownloadBytes = 8 * 1024 * 1024;
