/*
 * Converts the scheme list between its file text and SchemeListFile, and decides which names can
 * serve as scheme file names. The layout goes by line number: two texts, a separator, two more
 * texts, a separator, then one name per line. Reading and writing both fill empty texts with
 * defaults. parseSchemeList takes names as they stand; testing them is a separate step built on
 * fileNameFault, which the yes/no test, the filter and the user's message all share.
 */
#include "schemes/scheme_list_file.h"

#include "ui/code_page.h"

#include <algorithm>

namespace {
// The names start on the line after these, so this must match the six lines that schemeListText
// puts first.
constexpr int kHeaderLines = 6;

// The text's lines: CR LF, LF and a lone CR each end one.
QStringList textLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\n' && text[i] != u'\r')
            continue;
        lines << text.sliced(start, i - start);
        // The LF of a CR LF pair is skipped; counted as a line end of its own, it would add an
        // empty line and shift all the line numbers after it.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // The rest after the last line end is a line too, even when empty: "a" with CR LF gives "a"
    // and "".
    return lines << text.sliced(start);
}
} // namespace

QString defaultAfterLessons() { return QStringLiteral("Уроки закончились."); }
QString defaultBeforeLessons() { return QStringLiteral("Уроки еще не начались. Ожидайте."); }

void applyListDefaults(SchemeListFile& list)
{
    for (QString* text : {&list.afterLessonsLine1, &list.afterLessonsLine2})
        if (text->isEmpty())
            *text = defaultAfterLessons();
    for (QString* text : {&list.beforeLessonsLine1, &list.beforeLessonsLine2})
        if (text->isEmpty())
            *text = defaultBeforeLessons();
}

SchemeListFile parseSchemeList(const QString& text)
{
    const QStringList lines = textLines(text);
    // Numbers count from 1 as in the file, and a line past the end reads as empty, so a short or
    // empty file still gives a full set of defaults.
    const auto line = [&](int number) { return number <= lines.size() ? lines[number - 1] : QString(); };
    SchemeListFile list{line(1), line(2), line(4), line(5), {}};
    // An empty line is left out but still uses up one of the kMaxSchemes places.
    for (int number = kHeaderLines + 1; number <= kHeaderLines + kMaxSchemes; ++number)
        if (!line(number).isEmpty())
            list.names << line(number);
    applyListDefaults(list);
    return list;
}

// The list is a copy, so the defaults filled in here do not reach the caller.
QString schemeListText(SchemeListFile list)
{
    applyListDefaults(list);
    const QString sep = QStringLiteral("---");
    const QStringList lines =
        QStringList{list.afterLessonsLine1, list.afterLessonsLine2, sep, list.beforeLessonsLine1, list.beforeLessonsLine2, sep} + list.names;
    QString text;
    for (const QString& l : lines)
        text += l + u"\r\n";
    return text;
}

// Returns the first fault found, and the name is tested without its ".ini" ending.
FileNameFault fileNameFault(const QString& name)
{
    // A file name holds at most 255 bytes, and names are stored in UTF-8.
    constexpr qsizetype kMaxFileNameBytes = 255;
    if (name.isEmpty())
        return FileNameFault::Empty;
    // ":" is a drive on the school's Windows workstations.
    if (name.contains(u'/') || name.contains(u'\\') || name.contains(u':'))
        return FileNameFault::Separator;
    if (name == u"." || name == u"..")
        return FileNameFault::Dots;
    if (name == u"spisok") // the list file itself
        return FileNameFault::ListName;
    if (name == u"kalendar") // the calendar file
        return FileNameFault::CalendarName;
    // CR and LF are among these characters, and either would split a name into two lines of the
    // list file.
    if (std::any_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return FileNameFault::Control;
    // The ending takes 4 bytes and a Cyrillic letter 2: 125 such letters make 254 bytes and pass,
    // 126 make 256 and do not.
    if ((name + u".ini").toUtf8().size() > kMaxFileNameBytes)
        return FileNameFault::TooLong;
    return FileNameFault::None;
}

bool isPlainFileName(const QString& name) { return fileNameFault(name) == FileNameFault::None; }

// Keeps the order and any duplicates of the names that pass.
QStringList plainFileNames(const QStringList& names)
{
    QStringList plain;
    for (const QString& name : names)
        if (isPlainFileName(name))
            plain << name;
    return plain;
}

// For display only: a shortened or altered name no longer identifies its scheme. A longer name is
// cut to 60 characters plus the ellipsis, and control characters become "?", so a line break
// cannot split a message.
QString shownName(const QString& name)
{
    constexpr qsizetype kShownLength = 60;
    QString shown = name.size() > kShownLength ? name.left(kShownLength) + u"…" : name;
    for (QChar& c : shown)
        if (c.category() == QChar::Other_Control)
            c = u'?';
    return shown;
}

// An empty result means that the name can be used.
QString schemeNameProblem(const QString& name)
{
    switch (fileNameFault(name)) {
    case FileNameFault::Separator:
        return QStringLiteral("Имя расписания не может содержать символы \"/\", \"\\\" и \":\".");
    case FileNameFault::Dots:
        return QStringLiteral("Имя расписания не может быть \".\" или \"..\".");
    case FileNameFault::ListName:
        return QStringLiteral("Имя \"spisok\" занято списком расписаний. Выберите другое имя.");
    case FileNameFault::CalendarName:
        return QStringLiteral("Имя \"kalendar\" занято календарем. Выберите другое имя.");
    // Names without a fault land here together with empty, overlong and control-character ones;
    // the test below separates them and gives the faulty ones one common message.
    default:
        break;
    }
    // The list file is written in Windows-1251: a letter it cannot hold would come back as "?"
    // and no longer name the scheme's file.
    if (!isPlainFileName(name) || !isLocallyEncodable(name))
        return QStringLiteral("Такое имя нельзя сохранить как имя файла. Используйте буквы, цифры и пробелы.");
    return {};
}
