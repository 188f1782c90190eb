#include "ui/code_page.h"

#include <QStringDecoder>
#include <QStringEncoder>

QString decodeLocalText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder cp1251("windows-1251");
    return cp1251.isValid() ? QString(cp1251.decode(bytes)) : QString::fromLatin1(bytes);
}

QByteArray encodeLocalText(const QString& text)
{
    QStringEncoder cp1251("windows-1251");
    return cp1251.isValid() ? QByteArray(cp1251.encode(text)) : text.toUtf8();
}

bool isLocallyEncodable(const QString& text)
{
    QStringDecoder cp1251("windows-1251");
    return !cp1251.isValid() || QString(cp1251.decode(encodeLocalText(text))) == text;
}
