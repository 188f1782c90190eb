/*
 * Converts between the channel's ASCII bytes and text, and picks the port, login and password out
 * of the server's greeting. An answer is accepted only with the right opening mark and a valid
 * port.
 */
#include "server/server_answer.h"

#include "server/address_check.h"

namespace {
constexpr QStringView kAnswerMark = u"conec";
constexpr QChar kFieldEnd = u'$';
} // namespace

QString asciiText(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Where char is signed, a byte from 0x80 up would be negative and pass the test below.
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text[i] = byte < 0x80 ? QChar(char16_t(byte)) : QChar(u'?');
    }
    return text;
}

QByteArray asciiLine(const QString& text)
{
    QByteArray line;
    line.reserve(text.size() + 2);
    for (QChar c : text)
        line.append(c.unicode() < 0x80 ? char(c.unicode()) : '?');
    return line + "\r\n";
}

QString answerField(const QString& answer, int index)
{
    // Field 0 starts right after the mark: in "conecA$8080$" field 0 is "A" and field 1 is "8080".
    qsizetype start = kAnswerMark.size();
    for (int field = 0; field <= index; ++field) {
        const qsizetype end = answer.indexOf(kFieldEnd, start);
        if (end < 0)
            return {};
        if (field == index)
            return answer.mid(start, end - start);
        start = end + 1;
    }
    return {};
}

std::optional<ServerAnswer> parseServerAnswer(const QString& text)
{
    if (!text.startsWith(kAnswerMark))
        return std::nullopt;
    // The port goes into the address of every download, with the credentials: anything but a
    // port number could name another host or port ("0@elsewhere:80").
    const QString port = answerField(text, 1);
    if (!isPortNumber(port))
        return std::nullopt;
    return ServerAnswer{port, answerField(text, 8), answerField(text, 9)};
}
