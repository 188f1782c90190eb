/*
 * Builds the Basic credentials and turns a received body into text. bodyText takes the encoding
 * from charsetOf and decodes the whole body in one step.
 */
#include "server/http_text.h"

#include <QList>
#include <QStringDecoder>

QString downloadError()
{
    return QStringLiteral("*error*");
}

QByteArray basicAuthorization(const QString& login, const QString& password)
{
    return "Basic " + QString(login + u':' + password).toUtf8().toBase64();
}

QByteArray charsetOf(const QByteArray& contentType)
{
    const QList<QByteArray> parameters = contentType.split(';');
    // Item 0 is the media type, so the search starts at 1: text/plain; Charset="Windows-1251"
    // gives windows-1251.
    for (qsizetype i = 1; i < parameters.size(); ++i) {
        const QByteArray parameter = parameters[i].trimmed();
        const qsizetype equals = parameter.indexOf('=');
        if (equals < 0 || parameter.left(equals).trimmed().toLower() != "charset")
            continue;
        QByteArray value = parameter.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value.trimmed().toLower();
    }
    return {};
}

QString bodyText(const QByteArray& body, const QByteArray& contentType)
{
    const QByteArray charset = charsetOf(contentType);
    QStringDecoder decoder(charset.isEmpty() ? "utf-8" : charset.constData());
    // A charset name Qt does not know leaves the decoder invalid, and decoding with it would fail.
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    QString text = decoder.decode(body);
    // Compared after decoding, so the encoding does not matter; a body of CR LF is kept.
    if (text == u"\n")
        text.clear();
    return text;
}
