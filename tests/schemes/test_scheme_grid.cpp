/*
 * Checks the calculations behind a bell scheme without opening a window. recalculateDay works on
 * one day of ten rows, while parsing and saving handle the whole scheme as ten lines of 42 values,
 * seven days of six side by side. setDay and dayOf carry days between the two forms and count days
 * from 1. The last tests turn a day into an HTML table and wrap a fragment for the clipboard. The
 * tests share no state, so their order does not matter.
 */
#include "schemes/html_clipboard.h"
#include "schemes/scheme_grid.h"

#include <QTest>

#include "support/fetch.h"

namespace {
// A blank value is one space. A default-built grid holds empty strings instead, and the
// comparisons below tell the two apart.
DayGrid blankDay()
{
    DayGrid g;
    for (auto& row : g)
        row.fill(QStringLiteral(" "));
    return g;
}

SchemeFields blankScheme()
{
    SchemeFields s;
    for (auto& row : s)
        row.fill(QStringLiteral(" "));
    return s;
}

// Row values as one text "start hour,start minute,end hour,end minute,duration,break".
QString row(const DayGrid& g, int i) { return QStringList(g[i].begin(), g[i].end()).join(u','); }
} // namespace

class TestSchemeGrid : public QObject {
    Q_OBJECT
private slots:
    // Only the first start is given: 8:00 plus 45 ends at 8:45, and the break of 10 puts the next
    // start at 8:55. Row 1 has no break, so the chain stops after 9:40.
    void chainFromFirstStartDurationsAndBreaks()
    {
        DayGrid g = blankDay();
        g[0] = {QStringLiteral("8"), QStringLiteral("00"), QStringLiteral(" "), QStringLiteral(" "),
                QStringLiteral("45"), QStringLiteral("10")};
        g[1][4] = QStringLiteral("45");
        g = recalculateDay(g);
        QCOMPARE(row(g, 0), QStringLiteral("8,00,8,45,45,10"));
        QCOMPARE(row(g, 1), QStringLiteral("8,55,9,40,45, "));
        QCOMPARE(row(g, 2), QStringLiteral(" , , , , , "));
    }

    void hourBeforeMinuteClearsDurationAndBreak()
    {
        // A start needs hour and minute. With half of it set the row keeps its hour, but duration
        // and break are wiped.
        DayGrid g = blankDay();
        g[0][4] = QStringLiteral("45");
        g[0][5] = QStringLiteral("10");
        g[0][0] = QStringLiteral("8"); // the minute is still blank
        g = recalculateDay(g);
        QCOMPARE(row(g, 0), QStringLiteral("8, , , , , "));
    }

    void clearingABreakClearsEveryLaterRow()
    {
        DayGrid g = blankDay();
        g[0] = {QStringLiteral("8"), QStringLiteral("30"), QStringLiteral(" "), QStringLiteral(" "),
                QStringLiteral("45"), QStringLiteral("10")};
        for (int i = 1; i < 6; ++i) {
            g[i][4] = QStringLiteral("45");
            g[i][5] = QStringLiteral("10");
        }
        g = recalculateDay(g);
        QCOMPARE(row(g, 4), QStringLiteral("12,10,12,55,45,10")); // 8:30 + 4 × (45 + 10) min
        // Rows 3 to 5 still hold a duration and a break here. With no break after 11:05 they get
        // no start, so these values must go too.
        g[2][5] = QStringLiteral(" ");
        g = recalculateDay(g);
        QCOMPARE(row(g, 2), QStringLiteral("10,20,11,05,45, "));
        for (int i = 3; i < 10; ++i)
            QCOMPARE(row(g, i), QStringLiteral(" , , , , , "));
    }

    void endAfterMidnightKeepsTheEndHour()
    {
        DayGrid g = blankDay();
        g[0] = {QStringLiteral("23"), QStringLiteral("30"), QStringLiteral("7"), QStringLiteral(" "),
                QStringLiteral("45"), QStringLiteral(" ")};
        // 23:30 plus 45 minutes is 24:15. The minute becomes 15, while the 7 set beforehand shows
        // that the end hour is left alone, not blanked.
        g = recalculateDay(g);
        QCOMPARE(g[0][2], QStringLiteral("7")); // 24 is no hour of the box
        QCOMPARE(g[0][3], QStringLiteral("15"));
    }

    void rowsBeforeTheFirstStartAreBlanked()
    {
        DayGrid g = blankDay();
        g[0][4] = QStringLiteral("45");
        g[2] = {QStringLiteral("9"), QStringLiteral("00"), QStringLiteral(" "), QStringLiteral(" "),
                QStringLiteral("40"), QStringLiteral(" ")};
        g = recalculateDay(g);
        QCOMPARE(row(g, 0), QStringLiteral(" , , , , , "));
        QCOMPARE(row(g, 2), QStringLiteral("9,00,9,40,40, "));
    }

    void readingSplitsFortyTwoValues()
    {
        // Six values and 36 blanks make the 42 of a full line. A value counts only when a colon
        // ends it, so the 3 of the second line is not read.
        const SchemeFields s = parseSchemeFields(
            {QStringLiteral("8:30:9:15:45:10:") + QStringLiteral(" :").repeated(36), QStringLiteral("1:2:3")});
        QCOMPARE(s[0][0], QStringLiteral("8"));
        QCOMPARE(s[0][5], QStringLiteral("10"));
        QCOMPARE(s[0][41], QStringLiteral(" "));
        QCOMPARE(s[1][1], QStringLiteral("2"));
        QCOMPARE(s[1][2], QString()); // no colon left
        QCOMPARE(s[5][0], QString()); // missing line
    }

    void saveBlanksAMondayWithoutItsFirstMinute()
    {
        SchemeFields s = blankScheme();
        DayGrid monday = blankDay();
        monday[0] = {QStringLiteral("8"), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "),
                     QStringLiteral(" "), QStringLiteral(" ")};
        // This lesson is complete, yet it goes as well: without a full first start the whole day
        // is blanked on saving.
        monday[1] = {QStringLiteral("9"), QStringLiteral("00"), QStringLiteral("9"), QStringLiteral("45"),
                     QStringLiteral("45"), QStringLiteral(" ")};
        setDay(s, 1, monday);
        DayGrid tuesday = blankDay();
        tuesday[0] = {QStringLiteral("8"), QStringLiteral("00"), QStringLiteral("8"), QStringLiteral("45"),
                      QStringLiteral("45"), QStringLiteral("10")};
        // No lesson follows this one, so its break of 5 is dropped, while the 10 in the row before
        // stays.
        tuesday[1] = {QStringLiteral("8"), QStringLiteral("55"), QStringLiteral("9"), QStringLiteral("40"),
                      QStringLiteral("45"), QStringLiteral("5")};
        setDay(s, 2, tuesday);
        normaliseForSave(s);
        QCOMPARE(dayOf(s, 1)[1][0], QStringLiteral(" "));
        QCOMPARE(row(dayOf(s, 2), 0), QStringLiteral("8,00,8,45,45,10"));
        QCOMPARE(row(dayOf(s, 2), 1), QStringLiteral("8,55,9,40,45, ")); // the last lesson has no break
    }

    void savedBytesHoldAValueInEveryPosition()
    {
        SchemeFields s = blankScheme();
        s[3][7] = QString(); // a short line of a hand-made file
        normaliseForSave(s);
        const QList<QByteArray> lines = schemeFileBytes(s).split('\n');
        QCOMPARE(lines.size(), 11); // ten lines and the end after the last CR LF
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(lines[i], QByteArray(" :").repeated(42) + "\r");
        }
        // In the tenth line the sixth value of each day, the break, is written empty and not as a
        // space. A new scheme file has the space there too.
        QCOMPARE(lines[9], QByteArray(" : : : : ::").repeated(7) + "\r");
        QCOMPARE(newSchemeFileBytes(), QByteArray(QByteArray(" :").repeated(42) + "\r\n").repeated(10));
    }

    // The header takes 81 bytes and a CR LF closes the fragment: 81 + 0 + 2 = 83 and 81 + 8 + 2 =
    // 91. Counting letters instead of UTF-8 bytes would give 87 for the Cyrillic row.
    void envelope_data()
    {
        QTest::addColumn<QString>("fragment");
        QTest::addColumn<QByteArray>("endFragment");
        QTest::addRow("empty") << "" << QByteArray("000083");
        QTest::addRow("ASCII") << "<b>x</b>" << QByteArray("000091");
        QTest::addRow("Cyrillic counts two bytes a letter") << "Урок" << QByteArray("000091");
    }
    void envelope()
    {
        QFETCH(QString, fragment);
        const QByteArray block = htmlFormatEnvelope(fragment.toUtf8());
        QVERIFY(block.startsWith("Version:0.9\r\nStartHTML:-1\r\nEndHTML:-1\r\nStartFragment:000081\r\n"
                                 "EndFragment:"));
        // The six digits and their CR LF are the last eight bytes of the header, so the digits
        // begin at 81 - 8 = 73.
        QCOMPARE(block.mid(81 - 8, 6), FETCH(QByteArray, endFragment));
        QCOMPARE(QByteArray::number(block.size()).rightJustified(6, '0'), block.mid(81 - 8, 6));
        QCOMPARE(block.mid(81), fragment.toUtf8() + "\r\n");
    }

    void tableOfADay()
    {
        DayGrid g = blankDay();
        const char* starts[] = {"8:00", "8:55", "9:50", "10:45", "11:40", "12:35"};
        for (int i = 0; i < 6; ++i) {
            const QString start = QString::fromLatin1(starts[i]);
            g[i][0] = start.section(u':', 0, 0);
            g[i][1] = start.section(u':', 1);
            g[i][2] = QStringLiteral("9");
            g[i][3] = QStringLiteral("45");
            g[i][4] = QStringLiteral("45");
            g[i][5] = QStringLiteral("10");
        }
        // A half-filled time keeps its colon, as in " :45", while a time blank on both sides
        // becomes a single space.
        g[0][2] = QStringLiteral(" "); // one side of a time only
        const QString html = bellTableHtml(g);
        QCOMPARE(html.count(u"<tr>"), 11);
        QVERIFY(html.startsWith(u"<table border=\"1\" style=\"border-collapse: collapse;\"><tr><td>№</td>"));
        QVERIFY(html.contains(u"<tr><td>1</td><td>8:00</td><td> :45</td><td>45</td><td>10</td></tr>"));
        QVERIFY(html.contains(u"<tr><td>10</td><td> </td><td> </td><td> </td><td> </td></tr></table>"));
    }
};

QTEST_APPLESS_MAIN(TestSchemeGrid)
#include "test_scheme_grid.moc"
