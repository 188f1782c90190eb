#include "schemes/scheme_list_file.h"

#include <QTest>

#include "support/fetch.h"

class TestSchemeListFile : public QObject {
    Q_OBJECT
private slots:
    void readsTextsAndNames()
    {
        const SchemeListFile list = parseSchemeList(
            QStringLiteral("Конец.\r\nКонец 2\r\n---\r\nНачало\r\nНачало 2\r\n---\r\nОбычный\r\nСокращённый\r\n"));
        QCOMPARE(list.zakonch1, QStringLiteral("Конец."));
        QCOMPARE(list.zakonch2, QStringLiteral("Конец 2"));
        QCOMPARE(list.zakonch3, QStringLiteral("Начало"));
        QCOMPARE(list.zakonch4, QStringLiteral("Начало 2"));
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

    void emptyTextsTakeDefaultsAndAreWrittenBack()
    {
        const SchemeListFile list = parseSchemeList(QStringLiteral("\r\n\r\nxxx\r\n\r\n\r\nyyy\r\nОдин\r\n"));
        QCOMPARE(list.zakonch1, QStringLiteral("Уроки закончились."));
        QCOMPARE(list.zakonch4, QStringLiteral("Уроки еще не начались. Ожидайте."));
        QCOMPARE(schemeListText(list), QStringLiteral("Уроки закончились.\r\nУроки закончились.\r\n---\r\n"
                                                      "Уроки еще не начались. Ожидайте.\r\n"
                                                      "Уроки еще не начались. Ожидайте.\r\n---\r\nОдин\r\n"));
    }

    void serverNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::addRow("Cyrillic with space") << "Обычный день" << true;
        QTest::addRow("two dots") << ".." << false;
        QTest::addRow("dots, backslash and name") << "..\\evil" << false;
        QTest::addRow("slash") << "a/b" << false;
        QTest::addRow("drive colon") << "C:evil" << false;
    }
    void serverNames() { QCOMPARE(isPlainFileName(FETCH(QString, name)), FETCH(bool, plain)); }
};

QTEST_APPLESS_MAIN(TestSchemeListFile)
#include "test_scheme_list_file.moc"
