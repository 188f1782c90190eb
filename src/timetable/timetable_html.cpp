/*
 * Builds the table as one string: a header row, then a row per lesson, with each cell made by the
 * same helper. Escaping is done by the callers of that helper, which inserts its arguments as
 * ready markup, so raw text must be escaped before it gets there.
 */
#include "timetable/timetable_html.h"

namespace {
QString tableCell(const QString& text, const QString& room)
{
    return u"<td>" + text + u"<br>" + room + u"</td>";
}

QString headingCell(const QString& text) { return tableCell(u"<b>" + escapedHtmlText(text) + u"</b>", {}); }

QString headerRow(const Timetable& timetable)
{
    QString row = headingCell(QStringLiteral("№"));
    for (const QString& name : timetable.classNames)
        row += headingCell(name);
    return row;
}

QString lessonRow(const Timetable& timetable, int lesson)
{
    QString row = headingCell(QString::number(lesson));
    // Lessons and classes count from 1 here. The header takes its columns from classNames instead,
    // so that list must hold as many names as there are classes for the columns to line up.
    for (int c = 1; c <= timetable.classes; ++c) {
        const TimetableCell& cell = timetable.cell(lesson, c);
        row += tableCell(escapedHtmlText(cell.subject), escapedHtmlText(cell.room));
    }
    return row;
}
} // namespace

QString escapedHtmlText(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    // A single pass never sees its own output, so the ampersand of an inserted reference is not
    // escaped again. Quotes stay as they are: the result suits element text, not attribute values.
    for (const QChar ch : text) {
        if (ch == u'&')
            escaped += u"&amp;";
        else if (ch == u'<')
            escaped += u"&lt;";
        else if (ch == u'>')
            escaped += u"&gt;";
        else
            escaped += ch;
    }
    return escaped;
}

QString timetableHtml(const Timetable& timetable)
{
    QString html = QStringLiteral("<table border=\"1\" style=\"border-collapse: collapse;\">");
    html += u"<tr>" + headerRow(timetable) + u"</tr>";
    for (int lesson = 1; lesson <= timetable.lessons; ++lesson)
        html += u"<tr>" + lessonRow(timetable, lesson) + u"</tr>";
    return html + u"</table>";
}
