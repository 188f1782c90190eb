#pragma once
// Menu pages a careless or hostile server might send, each small to write down and costly to lay
// out as it stands. Shared by the tests, which look at what is shown, and the benchmark, which
// measures what showing them costs.
#include <QList>
#include <QString>
#include <utility>

// A picture of one pixel, as a page carries it inside itself.
inline const QString kOnePixelPicture =
    QStringLiteral("data:image/"
                   "png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+"
                   "M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");

inline QList<std::pair<QString, QString>> hostileMenuPages()
{
    const QString nest = QStringLiteral("<table><tr><td>");
    const QString unnest = QStringLiteral("</td></tr></table>");
    const QString row = u"<tr>" + QStringLiteral("<td>Каша</td>").repeated(100) + u"</tr>";
    return {
        {QStringLiteral("30 tables inside one another"), nest.repeated(30) + u"Суп" + unnest.repeated(30)},
        {QStringLiteral("5000 tables never closed"), nest.repeated(5000) + u"Суп"},
        {QStringLiteral("table of 3000 rows of 100 cells"), u"<table>" + row.repeated(3000) + u"</table>"},
        {QStringLiteral("cells spanning a million"),
         QStringLiteral("<table><tr><td colspan=1000000 rowspan=1000000>Суп</td></tr></table>")
             .repeated(200)},
        {QStringLiteral("a megabyte-long word"), u"<p>" + QString(1 << 20, u'ж') + u"</p>"},
        {QStringLiteral("a megabyte-long line of words"),
         u"<pre>" + QStringLiteral("каша ").repeated(200000) + u"</pre>"},
        {QStringLiteral("5000 pictures"), QString(u"<img src=\"" + kOnePixelPicture + u"\">").repeated(5000)},
        {QStringLiteral("100000 bold tags inside one another"),
         QStringLiteral("<b>").repeated(100000) + u"Суп"},
        {QStringLiteral("20000 lists inside one another"),
         QStringLiteral("<ul><li>").repeated(20000) + u"Суп"},
        {QStringLiteral("300000 line breaks"), QStringLiteral("<br>").repeated(300000)},
    };
}
