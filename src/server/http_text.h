#pragma once
#include <QByteArray>
#include <QString>

// What a download gives when the request could not be carried out.
QString downloadError();

// The value of the "Authorization" header: "Basic " and the Base64 of the UTF-8 bytes of
// login:password. Holds a secret: never log it.
QByteArray basicAuthorization(const QString& login, const QString& password);

// The charset parameter of a Content-Type header value, lower case; empty when it names none.
QByteArray charsetOf(const QByteArray& contentType);

// The body as text, decoded by the charset the Content-Type names (UTF-8 when it names none or
// one that is not known). A body that is a single line feed is the empty text.
QString bodyText(const QByteArray& body, const QByteArray& contentType);
