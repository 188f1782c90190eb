// The check of a school folder: what it reports for each kind of file, and the command as the
// person who fills the folder runs it.
#include "file_checks.h"
#include "folder_check.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
using Check = QList<Finding> (*)(const QString&);
// An expected finding: its line and a phrase of its text.
using Expected = QList<QPair<int, QString>>;

// Forty-two fields, each a space closed by a colon: six for each of seven days, since scheme()
// puts six Monday fields before 36 blank ones. A line of 41 fields is a finding of its own, so the
// length here must match what checkScheme expects.
const QString kBlankLine = QStringLiteral(" :").repeated(42);
// One lesson as six fields: start 8:30, end 9:15, the 45 minutes between them and a break of 10,
// so a following lesson has to start at 9:25. The closing colon lets the blank fields be appended
// directly.
const QString kMonday = QStringLiteral("8:30:9:15:45:10:");

// A scheme whose lines hold these Monday groups (others blank on every weekday).
QString scheme(const QStringList& mondays, int lines = 10)
{
    // A group passed in has to hold six fields with its last colon, or the 36 blanks added after
    // it no longer make 42. Groups beyond `lines` are dropped. The last line ends in CR LF too, so
    // text appended to the result starts a new line.
    QString text;
    for (int i = 0; i < lines; ++i)
        text += (i < mondays.size() ? mondays[i] + QStringLiteral(" :").repeated(36) : kBlankLine) + u"\r\n";
    return text;
}

// A scheme whose first line is `line` as written, the other nine blank.
QString schemeWithFirstLine(const QString& line)
{
    // The line goes in unpadded, so a row can spoil its field count. Nine blank lines keep the
    // total at ten, which avoids a second finding about the length.
    return line + u"\r\n" + scheme({}, 9);
}

QString listText(const QStringList& names)
{
    return u"Всё.\r\n\r\n---\r\nЖдём.\r\n\r\n---\r\n" + names.join(u"\r\n") + u"\r\n";
}

// Findings are compared in order: the line number exactly, the text by a phrase it contains, so
// the wording around the phrase may change without touching the rows.
void expectFindings(const QList<Finding>& found, const Expected& expected)
{
    QStringList seen;
    for (const Finding& f : found)
        seen << QString::number(f.line) + u": " + f.text;
    // The sizes must agree before the loop indexes both lists with i. On a mismatch the macro
    // returns from here and prints the findings received.
    QVERIFY2(found.size() == expected.size(), qPrintable(seen.join(u'\n')));
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(found[i].line, expected[i].first);
        QVERIFY2(found[i].text.contains(expected[i].second), qPrintable(seen[i]));
    }
}
} // namespace

// QTest runs a slot once per row of its _data partner; the last slot has no rows and drives the
// built command instead. files() covers the checks that take just a text. The scheme list has its
// own pair because its check also needs the names of the scheme files, and charsets() tests the
// step that turns bytes into text.
class TestFolderCheck : public QObject {
    Q_OBJECT
  private slots:
    void files_data()
    {
        QTest::addColumn<Check>("check");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Expected>("expected");
        // QTest compares the type of a value streamed into a row with the type of its column, so
        // the function goes in through a variable of exactly that pointer type.
        const Check schemeCheck = &checkScheme;
        // Lesson 1 ends at 9:15 and its break of 10 leads to 9:25, where lesson 2 starts. The
        // empty break of lesson 2 is accepted because no lesson follows it.
        QTest::addRow("scheme: editor's file")
            << schemeCheck << scheme({kMonday, QStringLiteral("9:25:10:10:45::")}) << Expected{};
        QTest::addRow("scheme: short")
            << schemeCheck << scheme({}, 8) << Expected{{0, u"has 8 lines, not 10"_s}};
        QTest::addRow("scheme: eleventh line") << schemeCheck << scheme({}) + kBlankLine + u"\r\n"
                                               << Expected{{11, u"not read"_s}};
        // Chopping two characters takes a whole " :" away and leaves 41 fields.
        QTest::addRow("scheme: field missing")
            << schemeCheck << schemeWithFirstLine(kBlankLine.chopped(2)) << Expected{{1, u"has 41 fields"_s}};
        // Chopping one character takes the colon alone; the space before it still counts as the
        // 42nd field.
        QTest::addRow("scheme: last colon missing, read all the same")
            << schemeCheck << schemeWithFirstLine(kBlankLine.chopped(1)) << Expected{};
        // A start that cannot be read counts as absent, so the lesson also lacks one of its two
        // times: one mistake, two findings, in this order.
        QTest::addRow("scheme: minute of one digit")
            << schemeCheck << scheme({QStringLiteral("8:5:9:15:45::")})
            << Expected{{1, u"Monday, lesson 1: the start \"8:5\" is no time"_s}, {1, u"needs both"_s}};
        QTest::addRow("scheme: hour 24") << schemeCheck << scheme({QStringLiteral("8:30:24:15:45::")})
                                         << Expected{{1, u"the end \"24:15\""_s}, {1, u"needs both"_s}};
        QTest::addRow("scheme: ends before it starts")
            << schemeCheck << scheme({QStringLiteral("9:30:9:15:45::")})
            << Expected{{1, u"ends before it starts"_s}};
        // Qt's own number parsing would accept "+5", so this row holds the check to a stricter
        // form.
        QTest::addRow("scheme: break with a sign")
            << schemeCheck << scheme({QStringLiteral("8:30:9:15:45:+5:")})
            << Expected{{1, u"the break \"+5\""_s}};
        QTest::addRow("scheme: break not a number")
            << schemeCheck << scheme({QStringLiteral("8:30:9:15:45:ten:")})
            << Expected{{1, u"the break \"ten\""_s}};
        // The finding belongs to lesson 3, the first with times after the hole, and not to the
        // blank line. The break of lesson 1 causes no finding, as lesson 2 has no start to compare
        // it with.
        QTest::addRow("scheme: gap") << schemeCheck
                                     << scheme({kMonday, QStringLiteral(" : : : : : :"),
                                                QStringLiteral("9:35:10:20:45::")})
                                     << Expected{{3, u"follows a lesson without times"_s}};
        QTest::addRow("scheme: break disagrees with the next start")
            << schemeCheck << scheme({kMonday, QStringLiteral("9:30:10:15:45::")})
            << Expected{{1, u"the break ends at 9:25 but lesson 2 starts at 9:30"_s}};
        // A blank break is accepted on the last lesson but reported here, because lesson 2 has
        // times.
        QTest::addRow("scheme: no break between lessons")
            << schemeCheck << scheme({QStringLiteral("8:30:9:15:45: :"), QStringLiteral("9:25:10:10:45::")})
            << Expected{{1, u"no break before the next lesson"_s}};
        // One word breaks two rules: the line must be plain ASCII, and the break must be a number.
        QTest::addRow("scheme: Cyrillic") << schemeCheck << scheme({QStringLiteral("8:30:9:15:45:десять:")})
                                          << Expected{{1, u"not plain ASCII"_s}, {1, u"the break"_s}};

        const Check timetableCheck = &checkTimetable;
        // After the signature come a text, the number of lessons, the number of classes and the
        // class names, each name closed by "$". This head announces two lessons and two classes,
        // so a timetable built on it needs two rows.
        const QString head = QStringLiteral("rasp||10А||2||2||А$Б$||");
        // Three fields for each class, each closed by "$", then a "|" to end the row: two classes
        // need six fields. The second class names two teachers, separated by a comma and a space,
        // which is as many as the check accepts.
        const QString row =
            QStringLiteral("Алгебра$12$Иванова И.И.$Физика$14/15$Петров П.П., Сидоров С.С.$|");
        QTest::addRow("timetable: good") << timetableCheck << head + row + row << Expected{};
        // The second class is " $$$", a space and two empty fields. They still count as three, so
        // the row keeps its six.
        QTest::addRow("timetable: empty cell")
            << timetableCheck << head + row + u"Химия$21$Орлова$ $$$|" << Expected{};
        // The signature is matched with its case. Nothing further is reported, although what
        // follows it here has no counts or class names either.
        QTest::addRow("timetable: no signature")
            << timetableCheck << u"RASP||"_s + row << Expected{{1, u"does not begin with \"rasp||\""_s}};
        QTest::addRow("timetable: count not a number")
            << timetableCheck << u"rasp||T||два||2||"_s
            << Expected{{1, u"the lesson count is no whole number"_s}};
        // The row after the head has six fields, as two classes need, so the lone class name is
        // the one mistake.
        QTest::addRow("timetable: class names short")
            << timetableCheck << u"rasp||T||1||2||А$||"_s + row << Expected{{1, u"2 announced, 1 written"_s}};
        QTest::addRow("timetable: row short")
            << timetableCheck << head + row + u"\nАлгебра$12$Иванова$|"
            << Expected{{1, u"lesson 2 has 3 fields; 2 classes need 6"_s},
                        {1, u"lesson 2, class 1: a line break inside a field"_s}};
        // A lone line break after the last row is neither a lesson nor a finding of its own, so
        // the wrong count is reported alone.
        QTest::addRow("timetable: rows missing") << timetableCheck << head + row + u"\n"
                                                 << Expected{{1, u"2 lessons announced, 1 written"_s}};
        QTest::addRow("timetable: comma without space")
            << timetableCheck << head + row + u"Алгебра$12$Иванова,Петров$Физика$14$Петров$|"
            << Expected{
                   {1, u"lesson 2, class 1: in \"Иванова,Петров\" the comma is not followed by a space"_s}};
        QTest::addRow("timetable: three teachers")
            << timetableCheck << head + row + u"Алгебра$12$А, Б, В$Физика$14$Петров$|"
            << Expected{{1, u"names more than two teachers"_s}};
        QTest::addRow("timetable: two backslashes")
            << timetableCheck << head + row + u"Алгебра$12\\14\\16$И$Физика$14$П$|"
            << Expected{{1, u"only the first \"\\\""_s}};
        QTest::addRow("timetable: text after the rows")
            << timetableCheck << head + row + row + u"\nконец"
            << Expected{{1, u"text after the last announced lesson"_s}};

        const Check roomsCheck = &checkRooms;
        QTest::addRow("rooms: good") << roomsCheck << u"12/14/Спортзал/"_s << Expected{};
        QTest::addRow("rooms: empty")
            << roomsCheck << QString() << Expected{{0, u"Список кабинетов на сервере пуст"_s}};
        QTest::addRow("rooms: no slash") << roomsCheck << u"12 14"_s << Expected{{0, u"names no room"_s}};
        QTest::addRow("rooms: line break after a slash")
            << roomsCheck << u"12/\n14/"_s << Expected{{1, u"\"\n14\" is empty or has spaces"_s}};
        // "15" has no slash after it and is therefore a tail, not a fourth room.
        QTest::addRow("rooms: twice and a tail")
            << roomsCheck << u"12/14/12/15"_s
            << Expected{{1, u"\"12\" is listed twice"_s}, {1, u"\"15\" after the last"_s}};

        const Check menuCheck = &checkMenu;
        QTest::addRow("menu: good") << menuCheck << u"<p>Борщ</p>"_s << Expected{};
        QTest::addRow("menu: the missing-menu phrase")
            << menuCheck << u"<p>Меню</p>\n<p>На всех экранах смартфонов</p>"_s
            << Expected{{2, u"takes this as \"no menu\""_s}};
    }
    void files()
    {
        QFETCH(Check, check);
        QFETCH(QString, text);
        QFETCH(Expected, expected);
        expectFindings(check(text), expected);
    }

    // The names are checked against the fixed list in schemeList(), which has "Обычный" and
    // "Короткий" but not "Праздничный". A new row that uses another name as a good one needs an
    // entry there.
    void schemeList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Expected>("expected");
        QTest::addRow("good") << listText({u"Обычный"_s, u"Короткий"_s}) << Expected{};
        QTest::addRow("empty") << QString() << Expected{{0, u"Список звонков пуст"_s}};
        QTest::addRow("separator missing")
            << u"Всё.\r\n---\r\nЖдём.\r\n\r\n---\r\nОбычный\r\n"_s
            << Expected{{3, u"expected \"---\""_s}, {6, u"expected \"---\""_s}, {0, u"names no scheme"_s}};
        QTest::addRow("scheme file missing")
            << listText({u"Обычный"_s, u"Праздничный"_s})
            << Expected{{8, u"\"Праздничный\" has no file zvonok/Праздничный.ini"_s}};
        QTest::addRow("path") << listText({u"Обычный"_s, u"../Обычный"_s})
                              << Expected{{8, u"no plain file name"_s}};
        QTest::addRow("twice") << listText({u"Обычный"_s, u"Обычный"_s}) << Expected{{8, u"listed twice"_s}};
        // The file list has no such name either, yet the letter alone is reported.
        QTest::addRow("letter outside Windows-1251")
            << listText({u"Обычный ☀"_s}) << Expected{{7, u"Windows-1251 lacks"_s}};
        QStringList eleven;
        for (int i = 0; i < 11; ++i)
            eleven << u"Обычный"_s + QString::number(i);
        QTest::addRow("eleven") << listText(eleven) << Expected{{17, u"\"Обычный10\" is ignored"_s}};
    }
    void schemeList()
    {
        QFETCH(QString, text);
        QFETCH(Expected, expected);
        QStringList files{u"Обычный"_s, u"Короткий"_s};
        for (int i = 0; i < 11; ++i)
            files << u"Обычный"_s + QString::number(i);
        expectFindings(checkSchemeList(text, files), expected);
    }

    void charsets_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("charset");
        QTest::addColumn<Expected>("expected");
        const QString text = u"Всё.\nЖдём."_s;
        // Windows-1251 is not in Qt's enum of built-in encodings, so the encoder is made from a
        // name and depends on the converters Qt was built with.
        const QByteArray cp1251 = QStringEncoder("windows-1251").encode(text);
        QTest::addRow("Windows-1251 as named") << cp1251 << QByteArray("windows-1251") << Expected{};
        QTest::addRow("UTF-8 as named") << text.toUtf8() << QByteArray("utf-8") << Expected{};
        QTest::addRow("UTF-8 named Windows-1251")
            << text.toUtf8() << QByteArray("windows-1251") << Expected{{0, u"written in UTF-8"_s}};
        QTest::addRow("Windows-1251 named UTF-8")
            << cp1251 << QByteArray("utf-8") << Expected{{1, u"not utf-8"_s}};
        // encode() returns a lazy object that refers to its encoder, here a temporary. Making the
        // QByteArray inside the lambda forces the conversion while the encoder still exists; a
        // plain auto result would outlive it.
        const auto encoded = [](const QString& text) { return QByteArray(QStringEncoder("windows-1251").encode(text)); };
        // The Windows-1251 parts keep the whole from being valid UTF-8, so this is not the case of
        // a file in the wrong encoding. Each of the word's seven letters is two bytes in UTF-8 and
        // reads as two Windows-1251 characters, the fourteen quoted in the finding.
        QTest::addRow("one UTF-8 word in a Windows-1251 timetable")
            << encoded(u"rasp||T||1||2||А$Б$||\nИстория$12$Иванова$"_s) + u"Алгебра"_s.toUtf8() +
                   encoded(u"$14$Петров$|"_s)
            << QByteArray("windows-1251") << Expected{{2, u"arrives as \"РђР»РіРµР±СЂР°\""_s}};
    }
    void charsets()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, charset);
        QFETCH(Expected, expected);
        QList<Finding> found;
        // Findings come back through `found`, the decoded text as the result. The text is compared
        // just for the rows without findings, which encode the same two lines.
        const QString received = receivedText(bytes, charset, found);
        expectFindings(found, expected);
        if (expected.isEmpty())
            QCOMPARE(received, u"Всё.\nЖдём."_s);
    }

    // The command on a small folder: every finding as "file:line: text", and the exit status.
    void commandOnAFolder()
    {
        QTemporaryDir school;
        // Creates the folder named before the slash, so it serves paths one level deep. Opening
        // for writing empties an existing file, which the later rewrite of spisok.ini relies on.
        const auto write = [&](const QString& file, const QString& text) {
            QDir(school.path()).mkpath(file.section(u'/', 0, 0));
            QFile f(school.filePath(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QStringEncoder("windows-1251").encode(text));
        };
        // Three problems are planted below: a listed scheme without a file, a scheme file the list
        // does not name, and a timetable whose date is written the wrong way. The other files must
        // give no finding, since the output is compared whole.
        write(u"zvonok/spisok.ini"_s, listText({u"Обычный"_s, u"Праздничный"_s}));
        write(u"zvonok/Обычный.ini"_s, scheme({kMonday}));
        write(u"zvonok/Старый.ini"_s, scheme({}));
        write(u"raspisanie/16.12.2026.ini2"_s, u"rasp||T||1||1||А$||Алгебра$12$Иванова$|"_s);
        write(u"raspisanie/kab.ini"_s, u"12/14/"_s);
        write(u"raspisanie/2026-12-17.ini2"_s, u"rasp||T||0||0||||"_s);
        write(u"menu/16.12.2026.ini"_s, u"<p>Борщ</p>"_s);

        QProcess command;
        command.start(QStringLiteral(FOLDER_CHECK_EXECUTABLE), {school.path()});
        QVERIFY(command.waitForFinished(30000));
        QCOMPARE(command.exitCode(), 1);
        const QStringList lines =
            QString::fromUtf8(command.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // The order of the lines is part of the expectation. The parentheses keep the commas
        // inside the braces from splitting the macro's arguments.
        QCOMPARE(
            lines,
            (QStringList{
                u"zvonok/spisok.ini:8: \"Праздничный\" has no file zvonok/Праздничный.ini: the program keeps the schemes it stored before, or without them rings from the others, and asks again until the file is there"_s,
                u"zvonok/Старый.ini: not named in spisok.ini: the program never fetches it"_s,
                u"raspisanie/2026-12-17.ini2: the program never asks for it (dates are named dd.MM.yyyy)"_s,
                u"3 problems found."_s}));

        // The three earlier problems stay in the folder, so this run's output is searched for two
        // lines instead of being compared whole.
        QFile::remove(school.filePath(u"raspisanie/kab.ini"_s));
        QDir(school.filePath(u"menu"_s)).removeRecursively();
        command.start(QStringLiteral(FOLDER_CHECK_EXECUTABLE), {school.path()});
        QVERIFY(command.waitForFinished(30000));
        const QString missing = QString::fromUtf8(command.readAllStandardOutput());
        // The line breaks at both ends pin the complete line. The leading one can match because
        // the finding about spisok.ini is printed first.
        QVERIFY2(
            missing.contains(u"\nraspisanie/kab.ini: missing: the program says \"Список кабинетов на сервере "
                             u"пуст\"\n"_s),
            qPrintable(missing));
        QVERIFY2(missing.contains(u"\nmenu/: missing: the program shows an empty menu\n"_s),
                 qPrintable(missing));

        // The two removed files come back, the two stray files go, and the list is cut to the one
        // scheme that has a file. With each cause undone, the exit status must change from 1 to 0.
        write(u"raspisanie/kab.ini"_s, u"12/14/"_s);
        write(u"menu/16.12.2026.ini"_s, u"<p>Борщ</p>"_s);
        QFile::remove(school.filePath(u"raspisanie/2026-12-17.ini2"_s));
        QFile::remove(school.filePath(u"zvonok/Старый.ini"_s));
        write(u"zvonok/spisok.ini"_s, listText({u"Обычный"_s}));
        command.start(QStringLiteral(FOLDER_CHECK_EXECUTABLE), {school.path()});
        QVERIFY(command.waitForFinished(30000));
        QCOMPARE(command.readAllStandardOutput(), QByteArray("No problems found.\n"));
        QCOMPARE(command.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestFolderCheck)
#include "test_folder_check.moc"
