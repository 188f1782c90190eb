/*
 * Builds the two texts of a table copied to the clipboard: the HTML of one day's grid and the
 * block that wraps HTML for "HTML Format". The two do not call each other, and the envelope takes
 * bytes that are already encoded.
 */
#include "schemes/html_clipboard.h"

namespace {
// Six one-byte characters that stand in for the length until it is known.
const QByteArray kPlaceholder("\xB0\xB0\xB0\xB0\xB0\xB0");

QString cell(const QString& text) { return u"<td>" + text + u"</td>"; }

QString timeCell(const QString& hour, const QString& minute)
{
    const QString text = hour + u':' + minute;
    // Two blanks joined give " : ", which becomes one blank cell.
    return text == u" : " ? cell(QStringLiteral(" ")) : cell(text);
}
} // namespace

QByteArray htmlFormatEnvelope(const QByteArray& htmlText)
{
    QByteArray block = "Version:0.9\r\nStartHTML:-1\r\nEndHTML:-1\r\nStartFragment:000081\r\nEndFragment:" +
                       kPlaceholder + "\r\n" + htmlText + "\r\n";
    // The placeholder is as wide as the number, so filling it in moves nothing: 10 bytes of HTML
    // give 81 + 10 + 2 = 93, written as 000093. Valid UTF-8 never has six such bytes in a row, so
    // only the header is replaced.
    const QByteArray length = QByteArray::number(block.size()).rightJustified(6, '0');
    return block.replace(kPlaceholder, length);
}

QString bellTableHtml(const DayGrid& grid)
{
    QString html = QStringLiteral("<table border=\"1\" style=\"border-collapse: collapse;\">"
                                  "<tr><td>№</td><td>Начало</td><td>Окончание</td><td>Длительность</td>"
                                  "<td>Перемена</td></tr>");
    for (int i = 0; i < kGridRows; ++i) {
        const auto& r = grid[i];
        html += u"<tr>" + cell(QString::number(i + 1)) + timeCell(r[0], r[1]) + timeCell(r[2], r[3]) + cell(r[4]) +
                cell(r[5]) + u"</tr>";
    }
    return html + u"</table>";
}
