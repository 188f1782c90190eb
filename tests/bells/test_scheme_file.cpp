/*
 * Checks how the text of a bell scheme is cut into lines and turned into a table of time entries.
 * Tests hand parseSchemeLines a list of lines, built by line(), written out directly or cut from
 * raw bytes by schemeFileLines, and read back a SchemeTimes table indexed by lesson line, then by
 * entry. A line carries seven weekday groups, Monday first, and each group yields three entries:
 * start, end and break. Parsing writes into a table that may already be filled, so some tests fill
 * it first to see what is overwritten and what stays.
 */
#include "bells/scheme_file.h"

#include <QTest>

#include "support/fetch.h"

namespace {
// Six fields, each a space closed by a colon: start hour and minute, end hour and minute, length,
// break.
const QString kBlankGroup = QStringLiteral(" : : : : : :");

QString line(const QStringList& groups)
{
    // Weekdays not given become blank groups, so the line has at least seven; a longer list is not
    // cut.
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
        // Start and end are judged separately: a start lacking its hour or minute is dropped
        // whole, while the end 9:15 of the same group is kept.
        QTest::addRow("hour blank, minute set") << " :30:9:15:45:10:" << "" << "9:15" << "10";
        QTest::addRow("hour without minute") << "8: :9:15:45: :" << "" << "9:15" << "";
        QTest::addRow("empty break of line 10") << "13:25:14:10:45::" << "13:25" << "14:10" << "";
        // Three different failures in one group: xx is no hour, 25 is past the last hour of a day
        // and abc is no number of minutes.
        QTest::addRow("not a number") << "xx:30:25:00:45:abc:" << "" << "" << "";
        QTest::addRow("minute out of range") << "8:75:9:15:45:10:" << "" << "9:15" << "10";
        QTest::addRow("one-digit minute") << "8:5:9:15:45:10:" << "8:05" << "9:15" << "10";
        QTest::addRow("one-digit minute of an end") << "8:30:9:5:35:10:" << "8:30" << "9:05" << "10";
        QTest::addRow("one-digit junk minute") << "8:x:9:15:45:10:" << "" << "9:15" << "10";
    }
    void groupEntries()
    {
        QFETCH(QString, group);
        SchemeTimes times;
        parseSchemeLines(times, {line({group})});
        QCOMPARE(times[0][0], FETCH(QString, start));
        QCOMPARE(times[0][1], FETCH(QString, end));
        QCOMPARE(times[0][2], FETCH(QString, pause));
    }

    void sundayGroupLandsInLastEntries()
    {
        SchemeTimes times;
        QStringList groups(6, kBlankGroup);
        // Sunday is the group at index 6, so its entries begin at 6 * 3 = 18.
        groups << QStringLiteral("9:00:9:45:45:5:");
        parseSchemeLines(times, {QString(), line(groups)});
        QCOMPARE(times[1][18], QStringLiteral("9:00"));
        QCOMPARE(times[1][19], QStringLiteral("9:45"));
        QCOMPARE(times[1][20], QStringLiteral("5"));
        QVERIFY(times[1][0].isEmpty());
    }

    void blankFileClearsEverything()
    {
        SchemeTimes times;
        // Filled beforehand, so the entries can only end up empty if parsing clears them.
        for (auto& lesson : times)
            lesson.fill(QStringLiteral("8:00"));
        const QByteArray blank = QByteArray(" :").repeated(42) + "\r\n";
        parseSchemeLines(times, schemeFileLines(blank.repeated(10)));
        for (const auto& lesson : times)
            for (const QString& entry : lesson)
                QVERIFY(entry.isEmpty());
    }

    void shortFileKeepsOldLessons()
    {
        SchemeTimes times;
        parseSchemeLines(times, QStringList(10, line(QStringList(7, QStringLiteral("8:00:8:45:45:10:")))));
        // Five lines rewrite lessons 0 to 4 and leave 5 to 9 as they were. line() pads each with
        // six blank groups, which clear the other weekdays.
        parseSchemeLines(times, QStringList(5, line({QStringLiteral("9:00:9:40:40:5:")})));
        QCOMPARE(times[4][0], QStringLiteral("9:00"));
        QCOMPARE(times[4][3], QString()); // Tuesday of a rewritten line is blank now
        QCOMPARE(times[5][0], QStringLiteral("8:00"));
        QCOMPARE(times[9][20], QStringLiteral("10"));
    }

    void shortLineKeepsLaterWeekdays()
    {
        SchemeTimes times;
        parseSchemeLines(times, {line(QStringList(7, QStringLiteral("8:00:8:45:45:10:")))});
        // Not padded by line(), so the text stops after Monday: a group that is absent keeps the
        // old entries, where a blank one would clear them.
        parseSchemeLines(times, {QStringLiteral("9:00:9:40:40:5:")});
        QCOMPARE(times[0][0], QStringLiteral("9:00"));
        QCOMPARE(times[0][3], QStringLiteral("8:00"));
    }

    void malformedLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("no colon at all") << QByteArray("just some words\r\n");
        QTest::addRow("more than seven groups") << QByteArray("8:00:8:45:45:10:").repeated(12) + "\r\n";
        QTest::addRow("overlong line") << QByteArray(1 << 20, ':') + "\r\n";
        // The size is passed explicitly because the data starts with a NUL byte, where a length
        // taken from the C string would end.
        QTest::addRow("binary junk") << QByteArray("\x00\xff\xfe:\x01\x02:\x80\x81:::\x00\r\n", 16);
        QTest::addRow("LF only and no final line end") << QByteArray("8:00:8:45:45:10:\n9:00:9:45:45:");
    }
    void malformedLines()
    {
        QFETCH(QByteArray, bytes);
        SchemeTimes times;
        parseSchemeLines(times, schemeFileLines(bytes));
        for (const auto& lesson : times)
            for (int k = 0; k < 21; ++k) {
                const QString& e = lesson[k];
                if (e.isEmpty())
                    continue;
                // Entries 2, 5, 8 and so on are breaks in minutes; the two before each of them are
                // times of day.
                if (k % 3 == 2)
                    QVERIFY2(e.toInt() >= 0 && e.size() <= 3, qPrintable(e));
                else
                    QVERIFY2(timeOfDaySeconds(e) >= 0, qPrintable(e));
            }
    }

    void moreThanSevenGroupsReadsTheFirstSeven()
    {
        SchemeTimes times;
        // The eighth group would belong at entries 21 to 23, past the last entry of a lesson, so
        // it has to be ignored.
        const QString groups = QStringLiteral("8:00:8:45:45:10:").repeated(7) + u"23:00:23:30:30:5:";
        parseSchemeLines(times, {groups});
        QCOMPARE(times[0][18], QStringLiteral("8:00"));
    }

    void everyLineEndEndsALine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("CR LF") << QByteArray("a\r\nb\r\n\r\nd\r\n");
        QTest::addRow("LF") << QByteArray("a\nb\n\nd\n");
        QTest::addRow("CR") << QByteArray("a\rb\r\rd\r");
        // CR, LF and CR LF in one text: the pair counts as a single end, or another empty line
        // would appear before d.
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
