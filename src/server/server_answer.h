#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// The channel to the school server speaks ASCII: the program says hello, the server answers with
// "conec" followed by fields, each ended by "$".
inline constexpr char16_t kHello[] = u"conecZvon";
// More than any real answer; a peer that sends more is not buffered beyond this.
inline constexpr qint64 kMaxAnswerBytes = 4096;

// What the program takes from the answer. The login and password are secrets: never log them.
struct ServerAnswer {
    QString httpPort; // field 1
    QString login;    // field 8
    QString password; // field 9
};

// Received bytes as text; bytes outside ASCII read as "?".
QString asciiText(const QByteArray& bytes);
// A line to send: characters outside ASCII go out as "?"; CR LF ends it.
QByteArray asciiLine(const QString& text);

// Field `index` of an answer, counted after "conec": the text up to the next "$". A field that
// no "$" ends reads as empty, and so do all later ones.
QString answerField(const QString& answer, int index);
// The fields of an answer; nothing when the text does not begin with "conec" or its port field is
// no port number 1..65535.
std::optional<ServerAnswer> parseServerAnswer(const QString& text);
