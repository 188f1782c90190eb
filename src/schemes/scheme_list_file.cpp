#include "schemes/scheme_list_file.h"

namespace {
constexpr int kHeaderLines = 6;
}

QString defaultAfterLessons() { return QStringLiteral("Уроки закончились."); }
QString defaultBeforeLessons() { return QStringLiteral("Уроки еще не начались. Ожидайте."); }

void applyListDefaults(SchemeListFile& list)
{
    for (QString* text : {&list.zakonch1, &list.zakonch2})
        if (text->isEmpty())
            *text = defaultAfterLessons();
    for (QString* text : {&list.zakonch3, &list.zakonch4})
        if (text->isEmpty())
            *text = defaultBeforeLessons();
}

SchemeListFile parseSchemeList(const QString& text)
{
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    const auto line = [&](int number) { return number <= lines.size() ? lines[number - 1] : QString(); };
    SchemeListFile list{line(1), line(2), line(4), line(5), {}};
    for (int number = kHeaderLines + 1; number <= kHeaderLines + kMaxSchemes; ++number)
        if (!line(number).isEmpty())
            list.names << line(number);
    applyListDefaults(list);
    return list;
}

QString schemeListText(SchemeListFile list)
{
    applyListDefaults(list);
    const QString sep = QStringLiteral("---");
    const QStringList lines =
        QStringList{list.zakonch1, list.zakonch2, sep, list.zakonch3, list.zakonch4, sep} + list.names;
    QString text;
    for (const QString& l : lines)
        text += l + u"\r\n";
    return text;
}
