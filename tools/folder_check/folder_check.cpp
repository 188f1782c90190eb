/*
 * Walks the three folders of a school folder and collects findings for files that are missing,
 * never asked for, badly encoded or wrong in content. checkSchoolFolder hands the work to a
 * FolderCheck, which reads zvonok/spisok.ini first, because the names found there decide which
 * scheme files are opened later. A file's bytes go through receivedText, which notes charset
 * trouble and returns the decoded text, and that text goes to the checker for its kind. Findings
 * stay in the order they are met.
 */
#include "folder_check.h"

#include "server/http_text.h"
#include "server/server_urls.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <functional>
#include <optional>

namespace {
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024; // far above any school's file; the program refuses more

// Gives the number of the first line that fails to decode, counted from 1, or 0 when none does, so
// the result works directly as a condition. A fresh decoder per line keeps an error from spilling
// into the next one.
int firstBadLine(const QByteArray& bytes, const QByteArray& charset)
{
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringDecoder decoder(charset.constData());
        const QString text = decoder.decode(lines[i]);
        // hasError() tells something only after the decoding has run, which the assignment to a
        // QString above forces.
        if (decoder.hasError() || text.contains(QChar::ReplacementCharacter))
            return int(i) + 1;
    }
    return 0;
}

// Pure ASCII must not count, as it reads the same in both charsets. The sizes differ only when a
// character needs more than one byte: "Да" is 2 QChars but 4 bytes in UTF-8, while "Da" is 2 and
// 2.
bool isUtf8WithLetters(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    return !utf8.hasError() && text.toUtf8().size() != text.size();
}

// A word written in UTF-8 among the charset's own bytes: a run of bytes beyond ASCII that is valid
// UTF-8. A Russian word of a single-byte charset almost never is. The word as it arrives.
struct Utf8Word {
    int line = 0;
    QString arrives;
};

std::optional<Utf8Word> firstUtf8Word(const QByteArray& bytes, const QByteArray& charset)
{
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        static const QRegularExpression beyondAscii(QStringLiteral("[^\\x00-\\x7F]+"));
        // Latin-1 maps each byte to the character of the same number, so the expression can search
        // raw bytes and toLatin1() below gives them back unchanged.
        const QString latin1 = QString::fromLatin1(lines[i]);
        for (const QRegularExpressionMatch& run : beyondAscii.globalMatch(latin1)) {
            const QByteArray word = run.captured().toLatin1();
            // Stateless: a lone lead byte at the end is an error, not the start of a later letter.
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString decoded = utf8.decode(word);
            // "Да" in UTF-8 is D0 94 D0 B0 and passes. In windows-1251 it is C4 E0, where E0
            // cannot follow the lead byte C4, so the run is skipped.
            if (!utf8.hasError())
                return Utf8Word{int(i) + 1, QStringDecoder(charset.constData()).decode(word)};
        }
    }
    return std::nullopt;
}

// The files of one of the three folders, as the program would ask for them.
struct Kind {
    QString folder;
    std::function<bool(const QString&)> requested; // file name the program asks for
    std::function<QList<Finding>(const QString&)> check;
};

// One object serves one run: found_ is only ever appended to, so a second run() would repeat the
// findings of the first.
class FolderCheck {
  public:
    FolderCheck(const QString& folder, const FolderCheckOptions& options) : root_(folder), options_(options)
    {
    }

    QList<FileFinding> run()
    {
        // Must come before the folders are walked: checkFolder compares the scheme files with
        // listed_, which is filled here.
        checkList();
        const auto isDate = [](const QString& name, const QString& suffix) {
            // Parsing the rest of the name as a date also refuses days that do not exist, such as
            // 31 February.
            return name.endsWith(suffix) &&
                   QDate::fromString(name.chopped(suffix.size()), kServerDateFormat).isValid();
        };
        // The first kind whose folder and name both fit a file is used. The two kinds of
        // raspisanie cannot both fit, since "kab.ini" does not end in ".ini2".
        const QList<Kind> kinds{
            {QStringLiteral("zvonok"), [](const QString& n) { return n.endsWith(u".ini"); },
             [](const QString& text) { return checkScheme(text); }},
            {QStringLiteral("raspisanie"),
             [isDate](const QString& n) { return isDate(n, QStringLiteral(".ini2")); },
             [](const QString& text) { return checkTimetable(text); }},
            {QStringLiteral("raspisanie"), [](const QString& n) { return n == u"kab.ini"; },
             [](const QString& text) { return checkRooms(text); }},
            {QStringLiteral("menu"),
             [isDate](const QString& n) { return isDate(n, QStringLiteral(".ini")); },
             [](const QString& text) { return checkMenu(text); }},
        };
        for (const QString& folder :
             {QStringLiteral("zvonok"), QStringLiteral("raspisanie"), QStringLiteral("menu")})
            checkFolder(folder, kinds);
        return found_;
    }

  private:
    void note(const QString& file, const QList<Finding>& findings)
    {
        for (const Finding& f : findings)
            found_ << FileFinding{file, f};
    }

    std::optional<QString> text(const QString& file)
    {
        QFile f(root_.filePath(file));
        // The size is tested before opening, so a huge file is never loaded into memory.
        if (f.size() > kMaxFileSize || !f.open(QIODevice::ReadOnly)) {
            note(file, {{0, QStringLiteral("cannot be read, or is larger than 16 MiB")}});
            return std::nullopt;
        }
        QList<Finding> decoding;
        const QString received = receivedText(f.readAll(), options_.charset, decoding);
        // Charset findings are noted here, ahead of those about content, and the text is still
        // returned so that its content is checked as well.
        note(file, decoding);
        return received;
    }

    void checkList()
    {
        const QString file = QStringLiteral("zvonok/spisok.ini");
        // Without the list listed_ stays empty, so every .ini file in zvonok/ is later reported as
        // not named in it.
        if (!QFile::exists(root_.filePath(file))) {
            note(file, {{0, QStringLiteral("missing: the program shows \"Список звонков пуст\"")}});
            return;
        }
        QStringList schemes;
        for (const QString& name :
             QDir(root_.filePath(QStringLiteral("zvonok"))).entryList({QStringLiteral("*.ini")}, QDir::Files))
            schemes << name.chopped(4);
        if (const auto list = text(file)) {
            note(file, checkSchemeList(*list, schemes));
            listed_ = listedSchemes(*list);
        }
    }

    void checkFolder(const QString& folder, const QList<Kind>& kinds)
    {
        const QDir dir(root_.filePath(folder));
        // What the program shows for a file that is not there (the server answers 404).
        const QHash<QString, QString> missing{
            {QStringLiteral("raspisanie/"), QStringLiteral("missing: the program shows no timetable")},
            {QStringLiteral("raspisanie/kab.ini"),
             QStringLiteral("missing: the program says \"Список кабинетов на сервере пуст\"")},
            {QStringLiteral("menu/"), QStringLiteral("missing: the program shows an empty menu")}};
        if (!dir.exists()) {
            // A missing zvonok/ is told by its list.
            if (missing.contains(folder + u'/'))
                note(folder + u'/', {{0, missing.value(folder + u'/')}});
            return;
        }
        // The loop below sees only entries that exist, so the absence of kab.ini has to be told
        // here.
        if (folder == u"raspisanie" && !dir.exists(QStringLiteral("kab.ini")))
            note(QStringLiteral("raspisanie/kab.ini"),
                 {{0, missing.value(QStringLiteral("raspisanie/kab.ini"))}});
        // Subfolders are listed too: they fail the isFile() test below and are reported as never
        // asked for. Sorting by name keeps the report in a steady order.
        for (const QFileInfo& info : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name)) {
            const QString file = folder + u'/' + info.fileName();
            if (file == u"zvonok/spisok.ini")
                continue;
            const auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const Kind& k) {
                return k.folder == folder && info.isFile() && k.requested(info.fileName());
            });
            if (kind == kinds.end()) {
                note(file, {{0, u"the program never asks for it" +
                                    (folder == u"zvonok"
                                         ? QString()
                                         : QString(u" (dates are named " + QString::fromUtf16(kServerDateFormat) + u')'))}});
                continue;
            }
            // An unlisted scheme gets this one finding and is not opened, so faults inside it stay
            // untold until it is listed.
            if (folder == u"zvonok" && !listed_.contains(info.fileName().chopped(4)))
                note(file, {{0, QStringLiteral("not named in spisok.ini: the program never fetches it")}});
            else if (const auto content = text(file))
                note(file, kind->check(*content));
        }
    }

    QDir root_;
    FolderCheckOptions options_;
    // Scheme names taken from spisok.ini, without ".ini"; empty until checkList() has read the
    // list.
    QStringList listed_;
    QList<FileFinding> found_;
};
} // namespace

// Adds at most one finding, from the broadest cause to the narrowest: the whole file in UTF-8,
// then a line that does not decode, then a single UTF-8 word. Without this order a file wholly in
// UTF-8 could be reported for one line only. The charset is compared with "utf-8" as written, so
// callers pass it in lower case.
QString receivedText(const QByteArray& bytes, const QByteArray& charset, QList<Finding>& found)
{
    if (charset != "utf-8" && isUtf8WithLetters(bytes))
        found << Finding{0, u"is written in UTF-8, but the web server names " + QString::fromLatin1(charset) +
                                u": its letters arrive garbled"};
    else if (const int line = firstBadLine(bytes, charset))
        found << Finding{line, u"holds bytes that are not " + QString::fromLatin1(charset) +
                                   u", the charset the web server names: they arrive as \"\uFFFD\""};
    else if (const auto word = charset != "utf-8" ? firstUtf8Word(bytes, charset) : std::nullopt)
        found << Finding{word->line, u"holds a word written in UTF-8, but the web server names " +
                                         QString::fromLatin1(charset) + u": it arrives as \"" + word->arrives + u'"'};
    return bodyText(bytes, "text/plain; charset=" + charset);
}

QList<FileFinding> checkSchoolFolder(const QString& folder, const FolderCheckOptions& options)
{
    return FolderCheck(folder, options).run();
}
