/*
 * Checks how the text of the scheme list is taken apart and put together again, and which names
 * may be used for scheme files. parseSchemeList goes by line number: two texts, a separator, two
 * more texts, another separator, then the names. schemeListText writes the same layout back with
 * CR LF. The name tests hold three functions to one verdict, so that a name refused by one is
 * refused by the others. All of it works on strings, with no files or windows.
 */
#include "schemes/scheme_list_file.h"

#include <QTest>

// Lets the test table below store the enum in a column. It must come before the first use of the
// type as a metatype.
Q_DECLARE_METATYPE(FileNameFault)

#include "support/fetch.h"

class TestSchemeListFile : public QObject {
    Q_OBJECT
private slots:
    void readsTextsAndNames()
    {
        const SchemeListFile list = parseSchemeList(
            QStringLiteral("Конец.\r\nКонец 2\r\n---\r\nНачало\r\nНачало 2\r\n---\r\nОбычный\r\nСокращённый\r\n"));
        QCOMPARE(list.afterLessonsLine1, QStringLiteral("Конец."));
        QCOMPARE(list.afterLessonsLine2, QStringLiteral("Конец 2"));
        QCOMPARE(list.beforeLessonsLine1, QStringLiteral("Начало"));
        QCOMPARE(list.beforeLessonsLine2, QStringLiteral("Начало 2"));
        QCOMPARE(list.names, (QStringList{QStringLiteral("Обычный"), QStringLiteral("Сокращённый")}));
    }

    void namesFromLinesSevenToSixteenWithoutEmptyOnes()
    {
        QString text = QStringLiteral("a\nb\n---\nc\nd\n---\n");
        for (int i = 1; i <= 12; ++i)
            text += (i == 3 ? QString() : u"s" + QString::number(i)) + u'\n';
        const QStringList names = parseSchemeList(text).names;
        QCOMPARE(names.size(), 9);
        QCOMPARE(names.first(), QStringLiteral("s1"));
        QCOMPARE(names.last(), QStringLiteral("s10"));
    }

    // A list saved with lone CRs as line ends reads like any other.
    void everyLineEndEndsALine_data()
    {
        QTest::addColumn<QString>("lineEnd");
        QTest::addRow("CR LF") << "\r\n";
        QTest::addRow("LF") << "\n";
        QTest::addRow("CR") << "\r";
    }
    void everyLineEndEndsALine()
    {
        // The empty entries make neighbouring line ends. A reader that merged them would shift
        // every later line number and take a separator or a text for a name.
        const QString text = QStringList{QStringLiteral("Конец."), QString(), QStringLiteral("---"),
                                         QStringLiteral("Начало"), QString(), QStringLiteral("---"),
                                         QStringLiteral("Обычный"), QString(), QStringLiteral("Короткий"), QString()}
                                 .join(FETCH(QString, lineEnd));
        const SchemeListFile list = parseSchemeList(text);
        QCOMPARE(list.afterLessonsLine1, QStringLiteral("Конец."));
        QCOMPARE(list.beforeLessonsLine1, QStringLiteral("Начало"));
        QCOMPARE(list.names, (QStringList{QStringLiteral("Обычный"), QStringLiteral("Короткий")}));
    }

    // Line ends of every kind in one list: LF then CR are two line ends, CR LF is one.
    void mixedLineEndsAreEachCounted()
    {
        const SchemeListFile list =
            parseSchemeList(QStringLiteral("Конец.\n\r---\r\nНачало\r\r---\nОбычный\n\rКороткий"));
        QCOMPARE(list.afterLessonsLine1, QStringLiteral("Конец."));
        QCOMPARE(list.beforeLessonsLine1, QStringLiteral("Начало"));
        QCOMPARE(list.names, (QStringList{QStringLiteral("Обычный"), QStringLiteral("Короткий")}));
    }

    void emptyTextsTakeDefaultsAndAreWrittenBack()
    {
        // The separators are found by position, not by content: xxx and yyy are accepted and come
        // back as three dashes.
        const SchemeListFile list = parseSchemeList(QStringLiteral("\r\n\r\nxxx\r\n\r\n\r\nyyy\r\nОдин\r\n"));
        QCOMPARE(list.afterLessonsLine1, QStringLiteral("Уроки закончились."));
        QCOMPARE(list.beforeLessonsLine2, QStringLiteral("Уроки еще не начались. Ожидайте."));
        QCOMPARE(schemeListText(list), QStringLiteral("Уроки закончились.\r\nУроки закончились.\r\n---\r\n"
                                                      "Уроки еще не начались. Ожидайте.\r\n"
                                                      "Уроки еще не начались. Ожидайте.\r\n---\r\nОдин\r\n"));
    }

    // The one rule for every scheme name, whether typed, read from the local list or sent by the
    // server.
    void fileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<FileNameFault>("fault");
        QTest::addRow("Cyrillic with space") << "Обычный день" << FileNameFault::None;
        QTest::addRow("dots inside") << "a..b" << FileNameFault::None;
        // Only the names of one and two dots are refused as such, since they stand for folders;
        // three dots are an ordinary file name.
        QTest::addRow("three dots") << "..." << FileNameFault::None;
        QTest::addRow("empty") << "" << FileNameFault::Empty;
        QTest::addRow("two dots") << ".." << FileNameFault::Dots;
        QTest::addRow("one dot") << "." << FileNameFault::Dots;
        QTest::addRow("dots, backslash and name") << "..\\evil" << FileNameFault::Separator;
        QTest::addRow("slash") << "a/b" << FileNameFault::Separator;
        QTest::addRow("two folders up") << "../../outside" << FileNameFault::Separator;
        QTest::addRow("drive colon") << "C:evil" << FileNameFault::Separator;
        QTest::addRow("the list") << "spisok" << FileNameFault::ListName;
        // Put together from parts because a plain string literal would be cut at the NUL when
        // converted.
        QTest::addRow("NUL") << (QStringLiteral("a") + QChar(0) + u"b") << FileNameFault::Control;
        QTest::addRow("CR") << "a\rb" << FileNameFault::Control;
        QTest::addRow("escape") << "a\x1b" << FileNameFault::Control;
        QTest::addRow("C1 control") << QString::fromUtf16(u"a\u0085") << FileNameFault::Control;
        // 251 bytes and ".ini" fill a file name exactly.
        QTest::addRow("fills a file name") << QString(251, u'x') << FileNameFault::None;
        QTest::addRow("one byte more") << QString(252, u'x') << FileNameFault::TooLong;
        // The limit counts bytes, not letters: 126 letters of two bytes make 252, one more than
        // fits beside the ending.
        QTest::addRow("two-byte letters") << QString(126, u'я') << FileNameFault::TooLong;
    }
    void fileNames()
    {
        const QString name = FETCH(QString, name);
        const FileNameFault fault = FETCH(FileNameFault, fault);
        // The fault is the detailed answer. The plain check and the message for the user must
        // agree with it, so the message is empty exactly when there is no fault.
        QCOMPARE(fileNameFault(name), fault);
        QCOMPARE(isPlainFileName(name), fault == FileNameFault::None);
        QCOMPARE(schemeNameProblem(name).isEmpty(), fault == FileNameFault::None);
    }

    void refusedNamesAreShownReadably()
    {
        // The escape character and the line feed each become one question mark, and the printable
        // rest stays. Long names are cut to 60 characters and an ellipsis.
        QCOMPARE(shownName(QStringLiteral("a\x1b[2J\nb")), QStringLiteral("a?[2J?b"));
        QCOMPARE(shownName(QString(100, u'x')), QString(60, u'x') + u"…");
    }
};

QTEST_APPLESS_MAIN(TestSchemeListFile)
#include "test_scheme_list_file.moc"
