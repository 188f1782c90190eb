#include "schemes/scheme_list_file.h"

#include "ui/code_page.h"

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

bool isPlainFileName(const QString& name)
{
    // "spisok" and "kalendar" would be the list file and the calendar file themselves.
    return !name.contains(u'/') && !name.contains(u'\\') && !name.contains(u':') && name != u".." &&
           name != u"." && name != u"spisok" && name != u"kalendar" && !name.isEmpty();
}

QStringList plainFileNames(const QStringList& names)
{
    QStringList plain;
    for (const QString& name : names)
        if (isPlainFileName(name))
            plain << name;
    return plain;
}

QString schemeNameProblem(const QString& name)
{
    if (name.contains(u'/') || name.contains(u'\\'))
        return QStringLiteral("Имя расписания не может содержать символы \"/\" и \"\\\".");
    if (name == u"." || name == u"..")
        return QStringLiteral("Имя расписания не может быть \".\" или \"..\".");
    if (name == u"spisok")
        return QStringLiteral("Имя \"spisok\" занято списком расписаний. Выберите другое имя.");
    if (name == u"kalendar")
        return QStringLiteral("Имя \"kalendar\" занято календарем. Выберите другое имя.");
    // The list file is written in Windows-1251: a letter it cannot hold would come back as "?"
    // and no longer name the scheme's file.
    const bool encodable = isLocallyEncodable(name);
    const bool fitsFileName = (name + u".ini").toUtf8().size() <= 255;
    if (!encodable || !fitsFileName || name.contains(u'\0') || name.contains(u'\r') || name.contains(u'\n'))
        return QStringLiteral("Такое имя нельзя сохранить как имя файла. Используйте буквы, цифры и пробелы.");
    return {};
}
