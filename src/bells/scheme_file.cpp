#include "bells/scheme_file.h"

#include "ui/code_page.h"

namespace {

constexpr int kMaxLineLength = 1024; // a full line of the editor is under 200 characters
constexpr int kFieldsPerDay = 6;

bool isBlank(QStringView token) { return token.isEmpty() || token == u" "; }

bool isNumber(QStringView text, int maxDigits)
{
    if (text.isEmpty() || text.size() > maxDigits)
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A hand-made or server file may write 8:05 as "8:5"; it is stored in the editor's form.
QString timeEntry(QStringView hour, QStringView minute)
{
    if (isBlank(hour))
        return {};
    const QString paddedMinute = minute.size() == 1 ? u'0' + minute.toString() : minute.toString();
    const QString time = hour.toString() + u':' + paddedMinute;
    return timeOfDaySeconds(time) >= 0 ? time : QString();
}

QString breakEntry(QStringView minutes)
{
    return isNumber(minutes, 3) ? minutes.toString() : QString();
}

// Takes the text up to the next colon and consumes the colon; the rest of a line without a
// colon is one last token.
QStringView nextToken(QStringView& rest)
{
    const qsizetype colon = rest.indexOf(u':');
    const QStringView token = colon < 0 ? rest : rest.left(colon);
    rest = colon < 0 ? QStringView() : rest.mid(colon + 1);
    return token;
}

void parseLine(std::array<QString, 3 * kWeekdays>& lesson, QStringView rest)
{
    for (int day = 0; day < kWeekdays && !rest.isEmpty(); ++day) {
        std::array<QStringView, kFieldsPerDay> f;
        for (auto& token : f)
            token = nextToken(rest);
        lesson[3 * day] = timeEntry(f[0], f[1]);
        lesson[3 * day + 1] = timeEntry(f[2], f[3]);
        lesson[3 * day + 2] = isBlank(f[5]) ? QString() : breakEntry(f[5]);
    }
}

} // namespace

int timeOfDaySeconds(const QString& text)
{
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        return -1;
    const QStringView hour = QStringView(text).left(colon);
    const QStringView minute = QStringView(text).mid(colon + 1);
    if (!isNumber(hour, 2) || !isNumber(minute, 2) || minute.size() != 2)
        return -1;
    const int h = hour.toInt();
    const int m = minute.toInt();
    if (h > 23 || m > 59)
        return -1;
    return h * 3600 + m * 60;
}

void parseSchemeLines(SchemeTimes& times, const QStringList& lines)
{
    for (int i = 0; i < kLessons && i < lines.size(); ++i)
        parseLine(times[i], lines[i]);
}

QStringList schemeFileLines(const QByteArray& bytes)
{
    QStringList lines;
    qsizetype start = 0;
    while (lines.size() < kLessons && start < bytes.size()) {
        // CR LF, LF and a lone CR each end a line.
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        lines << decodeLocalText(bytes.mid(start, std::min<qsizetype>(end - start, kMaxLineLength)));
        start = end + (bytes.mid(end, 2) == "\r\n" ? 2 : 1);
    }
    return lines;
}
