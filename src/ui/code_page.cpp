#include "ui/code_page.h"

#include <QStringDecoder>
#include <algorithm>
#include <optional>

namespace {
// Windows-1251 from 0x80 to 0xBF, as the system's converter reads it (0x98 has no letter of its
// own and stands for U+0098). Below 0x80 the code page is ASCII; 0xC0 to 0xFF are А to я in order.
// A table of our own: the system's converter maps a megabyte of tables for one file of a few lines.
constexpr char16_t kFrom80[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};
constexpr char16_t kCyrillicA = 0x0410;
// What stands for a letter the code page does not have, as the system's converter writes it.
constexpr char kSubstitute = 0x1A;

char16_t letterOf(uchar byte)
{
    if (byte < 0x80)
        return byte;
    if (byte < 0xC0)
        return kFrom80[byte - 0x80];
    return char16_t(kCyrillicA + (byte - 0xC0));
}

std::optional<char> byteOf(char16_t letter)
{
    if (letter < 0x80)
        return char(letter);
    if (letter >= kCyrillicA && letter < kCyrillicA + 64)
        return char(0xC0 + (letter - kCyrillicA));
    for (int i = 0; i < 64; ++i)
        if (kFrom80[i] == letter)
            return char(0x80 + i);
    return std::nullopt;
}
} // namespace

QString decodeLocalText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    text.resize(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text[i] = QChar(letterOf(uchar(bytes[i])));
    return text;
}

QByteArray encodeLocalText(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        bytes += byteOf(c.unicode()).value_or(kSubstitute);
        // A letter beyond the first 65536 is two units, and one substitute.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    return bytes;
}

bool isLocallyEncodable(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return byteOf(c.unicode()).has_value(); });
}
