#include "bells/scheme_file.h"

#include <QTest>

#include "support/fetch.h"

namespace {
const QString kBlankGroup = QStringLiteral(" : : : : : :");

QString line(const QStringList& groups)
{
    QString text = groups.join(QString());
    for (qsizetype i = groups.size(); i < 7; ++i)
        text += kBlankGroup;
    return text;
}
} // namespace

class TestSchemeFile : public QObject {
    Q_OBJECT
private slots:
    void groupEntries_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("pause");
        QTest::addRow("full lesson") << "8:05:8:50:45:10:" << "8:05" << "8:50" << "10";
        QTest::addRow("blank fields") << kBlankGroup << "" << "" << "";
        QTest::addRow("hour blank, minute set") << " :30:9:15:45:10:" << "" << "9:15" << "10";
        QTest::addRow("hour without minute") << "8: :9:15:45: :" << "" << "9:15" << "";
        QTest::addRow("empty break of line 10") << "13:25:14:10:45::" << "13:25" << "14:10" << "";
        QTest::addRow("not a number") << "xx:30:25:00:45:abc:" << "" << "" << "";
        QTest::addRow("minute out of range") << "8:75:9:15:45:10:" << "" << "9:15" << "10";
        QTest::addRow("one-digit minute") << "8:5:9:15:45:10:" << "8:05" << "9:15" << "10";
        QTest::addRow("one-digit minute of an end") << "8:30:9:5:35:10:" << "8:30" << "9:05" << "10";
        QTest::addRow("one-digit junk minute") << "8:x:9:15:45:10:" << "" << "9:15" << "10";
    }
    void groupEntries()
    {
        QFETCH(QString, group);
        Zvon zvon;
        parseSchemeLines(zvon, {line({group})});
        QCOMPARE(zvon[0][0], FETCH(QString, start));
        QCOMPARE(zvon[0][1], FETCH(QString, end));
        QCOMPARE(zvon[0][2], FETCH(QString, pause));
    }

    void sundayGroupLandsInLastEntries()
    {
        Zvon zvon;
        QStringList groups(6, kBlankGroup);
        groups << QStringLiteral("9:00:9:45:45:5:");
        parseSchemeLines(zvon, {QString(), line(groups)});
        QCOMPARE(zvon[1][18], QStringLiteral("9:00"));
        QCOMPARE(zvon[1][19], QStringLiteral("9:45"));
        QCOMPARE(zvon[1][20], QStringLiteral("5"));
        QVERIFY(zvon[1][0].isEmpty());
    }

    void blankFileClearsEverything()
    {
        Zvon zvon;
        for (auto& lesson : zvon)
            lesson.fill(QStringLiteral("8:00"));
        const QByteArray blank = QByteArray(" :").repeated(42) + "\r\n";
        parseSchemeLines(zvon, schemeFileLines(blank.repeated(10)));
        for (const auto& lesson : zvon)
            for (const QString& entry : lesson)
                QVERIFY(entry.isEmpty());
    }

    void shortFileKeepsOldLessons()
    {
        Zvon zvon;
        parseSchemeLines(zvon, QStringList(10, line(QStringList(7, QStringLiteral("8:00:8:45:45:10:")))));
        parseSchemeLines(zvon, QStringList(5, line({QStringLiteral("9:00:9:40:40:5:")})));
        QCOMPARE(zvon[4][0], QStringLiteral("9:00"));
        QCOMPARE(zvon[4][3], QString()); // Tuesday of a rewritten line is blank now
        QCOMPARE(zvon[5][0], QStringLiteral("8:00"));
        QCOMPARE(zvon[9][20], QStringLiteral("10"));
    }

    void shortLineKeepsLaterWeekdays()
    {
        Zvon zvon;
        parseSchemeLines(zvon, {line(QStringList(7, QStringLiteral("8:00:8:45:45:10:")))});
        parseSchemeLines(zvon, {QStringLiteral("9:00:9:40:40:5:")});
        QCOMPARE(zvon[0][0], QStringLiteral("9:00"));
        QCOMPARE(zvon[0][3], QStringLiteral("8:00"));
    }

    void malformedLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("no colon at all") << QByteArray("just some words\r\n");
        QTest::addRow("more than seven groups") << QByteArray("8:00:8:45:45:10:").repeated(12) + "\r\n";
        QTest::addRow("overlong line") << QByteArray(1 << 20, ':') + "\r\n";
        QTest::addRow("binary junk") << QByteArray("\x00\xff\xfe:\x01\x02:\x80\x81:::\x00\r\n", 16);
        QTest::addRow("LF only and no final line end") << QByteArray("8:00:8:45:45:10:\n9:00:9:45:45:");
    }
    void malformedLines()
    {
        QFETCH(QByteArray, bytes);
        Zvon zvon;
        parseSchemeLines(zvon, schemeFileLines(bytes));
        for (const auto& lesson : zvon)
            for (int k = 0; k < 21; ++k) {
                const QString& e = lesson[k];
                if (e.isEmpty())
                    continue;
                if (k % 3 == 2)
                    QVERIFY2(e.toInt() >= 0 && e.size() <= 3, qPrintable(e));
                else
                    QVERIFY2(timeOfDaySeconds(e) >= 0, qPrintable(e));
            }
    }

    void moreThanSevenGroupsReadsTheFirstSeven()
    {
        Zvon zvon;
        const QString groups = QStringLiteral("8:00:8:45:45:10:").repeated(7) + u"23:00:23:30:30:5:";
        parseSchemeLines(zvon, {groups});
        QCOMPARE(zvon[0][18], QStringLiteral("8:00"));
    }

    void everyLineEndEndsALine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("CR LF") << QByteArray("a\r\nb\r\n\r\nd\r\n");
        QTest::addRow("LF") << QByteArray("a\nb\n\nd\n");
        QTest::addRow("CR") << QByteArray("a\rb\r\rd\r");
        QTest::addRow("mixed, no final end") << QByteArray("a\rb\n\r\nd");
    }
    void everyLineEndEndsALine()
    {
        QCOMPARE(schemeFileLines(FETCH(QByteArray, bytes)),
                 (QStringList{QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("d")}));
    }

    void onlyTenLinesAreRead()
    {
        QCOMPARE(schemeFileLines(QByteArray("a\r\n").repeated(15)).size(), 10);
    }
};

QTEST_APPLESS_MAIN(TestSchemeFile)
#include "test_scheme_file.moc"
