// The calendar file's reader and writer, and the choice of a day's bells.
#include "bells/school_calendar.h"

#include <QTest>

#include "support/fetch.h"

namespace {
// The one scheme of kYear that the tests offer as existing; "Нет такой" is deliberately left out
// of the lists given to chooseDay.
const QString kShortDay = QStringLiteral("Короткий день");

CalendarFile read(const QStringList& lines) { return parseCalendar(lines.join(u"\r\n") + u"\r\n"); }

// A year of a school that uses every kind of exception; the last lines overlap the first ones.
const QStringList kYear{
    QStringLiteral("28.10.2026-05.11.2026;без звонков;Осенние каникулы"),
    QStringLiteral("29.12.2026-11.01.2027;без звонков;Зимние каникулы"),
    QStringLiteral("15.12.2026;по схеме Нет такой;Опечатка"),
    QStringLiteral("28.02.2027-01.03.2027;по схеме Короткий день"),
    QStringLiteral("27.02.2028-01.03.2028;без звонков;Високосный год"),
    QStringLiteral("09.01.2027;по схеме Короткий день;Рабочая суббота"),
    QStringLiteral("20.05.2027-21.05.2027;без звонков;Первая запись"),
    QStringLiteral("21.05.2027-22.05.2027;по схеме Короткий день;Вторая запись"),
};
} // namespace

// The first two tests cover reading and writing the calendar text, the other two what chooseDay
// makes of the exceptions read from it. Dates and schemes are passed in as arguments, so no clock
// or scheme file is involved.
class TestSchoolCalendar : public QObject {
    Q_OBJECT
private slots:
    // A line is read into one exception, written back the same way; or it is damaged and skipped.
    void eachLineIsReadOrSkippedWithItsReason_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected"); // the line as written back, or "!" and part of the reason
        QTest::addRow("a single date without bells") << "30.12.2026;без звонков" << "30.12.2026;без звонков";
        QTest::addRow("a range with a comment")
            << "28.10.2026-05.11.2026;без звонков;Осенние каникулы"
            << "28.10.2026-05.11.2026;без звонков;Осенние каникулы";
        QTest::addRow("a range across the new year")
            << "29.12.2026-11.01.2027;без звонков" << "29.12.2026-11.01.2027;без звонков";
        QTest::addRow("a day of another scheme")
            << "30.12.2026;по схеме Короткий день;Предпраздничный день"
            << "30.12.2026;по схеме Короткий день;Предпраздничный день";
        // Reading normalises all of this: day and month get two digits, the words for the kind of
        // day match in any case, outer spaces go, and a range from a day to itself becomes a
        // single date. The semicolon inside the comment stays, because only the first two separate
        // fields.
        QTest::addRow("typed loosely: spaces, short numbers, capitals, a range of one day")
            << "  1.9.2026 - 1.9.2026 ; ПО СХЕМЕ   Линейка ;  День знаний; торжественно  "
            << "01.09.2026;по схеме Линейка;День знаний; торжественно";
        QTest::addRow("a comment holding the separator") << "07.03.2027;без звонков;a;b;c"
                                                         << "07.03.2027;без звонков;a;b;c";
        QTest::addRow("no separator") << "30.12.2026 без звонков" << "!ожидается «дата;без звонков»";
        QTest::addRow("no date") << ";без звонков" << "!неверная дата «»";
        QTest::addRow("a day that does not exist") << "31.02.2027;без звонков" << "!неверная дата «31.02.2027»";
        // A date needs a year of exactly four digits, while day and month may have one or two.
        // 30.12.26 and 1.2.02026 are therefore refused, but 1.2.2026 is read.
        QTest::addRow("a two-digit year") << "30.12.26;без звонков" << "!неверная дата «30.12.26»";
        QTest::addRow("a five-digit year") << "1.2.02026;без звонков" << "!неверная дата «1.2.02026»";
        QTest::addRow("one-digit day and month") << "1.2.2026;без звонков" << "01.02.2026;без звонков";
        QTest::addRow("a three-digit day") << "001.2.2026;без звонков" << "!неверная дата «001.2.2026»";
        QTest::addRow("a three-digit month") << "1.002.2026;без звонков" << "!неверная дата «1.002.2026»";
        QTest::addRow("a thirteenth month") << "12.13.2026;без звонков" << "!неверная дата «12.13.2026»";
        QTest::addRow("a fourth part") << "1.2.2026.5;без звонков" << "!неверная дата «1.2.2026.5»";
        QTest::addRow("a sign before the day") << "+1.2.2026;без звонков" << "!неверная дата «+1.2.2026»";
        QTest::addRow("a space inside the date") << "1. 2.2026;без звонков" << "!неверная дата «1. 2.2026»";
        // Only the start of the reason is compared here, so the date it quotes is left open.
        QTest::addRow("a range without its end") << "30.12.2026-;без звонков" << "!неверная дата";
        QTest::addRow("a range backwards") << "05.11.2026-28.10.2026;без звонков"
                                           << "!конец периода раньше его начала";
        QTest::addRow("an unknown kind of day") << "30.12.2026;выходной" << "!ожидается «без звонков»";
        // The name ends at the separator, so the comment "Короткий" is not taken for the missing
        // scheme name.
        QTest::addRow("a scheme without a name") << "30.12.2026;по схеме ;Короткий" << "!не указано имя схемы";
        // The date is junk too, yet the reason given must be the length.
        QTest::addRow("a line of junk") << QString(5000, u'x') + u";без звонков" << "!строка слишком длинная";
    }
    void eachLineIsReadOrSkippedWithItsReason()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        const CalendarFile file = read({line});
        // A line lands in exactly one of the two lists: a refused one gives no exception, an
        // accepted one leaves no damage.
        if (expected.startsWith(u'!')) {
            QCOMPARE(file.exceptions.size(), 0);
            QCOMPARE(file.damaged.size(), 1);
            // The expected text after the "!" is only a part of the reason, hence contains()
            // instead of a comparison.
            QVERIFY2(file.damaged[0].reason.contains(expected.mid(1)), qPrintable(file.damaged[0].reason));
            QCOMPARE(file.damaged[0].text, line.trimmed());
            QCOMPARE(file.damaged[0].number, 1);
            return;
        }
        QCOMPARE(file.damaged.size(), 0);
        QCOMPARE(file.exceptions.size(), 1);
        QCOMPARE(calendarLine(file.exceptions[0]), expected);
        // Reading the written form again must give an equal exception, so a loosely typed line and
        // its tidy form mean the same.
        QCOMPARE(read({expected}).exceptions, file.exceptions);
    }

    // A damaged line costs only itself: the lines around it are read, and writing the file keeps
    // it as it stood, so that saving from the window loses nothing the user typed.
    void aDamagedLineIsKeptAndCountedButTheFileIsRead()
    {
        const CalendarFile file = parseCalendar(QStringLiteral(
            "28.10.2026-05.11.2026;без звонков;Осенние каникулы\r\n\r\n31.13.2026;без звонков\n"
            "30.12.2026;по схеме Короткий день\r\n   \r\nпросто текст\r\n"));
        QCOMPARE(file.exceptions.size(), 2);
        QCOMPARE(file.damaged.size(), 2);
        QCOMPARE(file.damaged[0].number, 3);
        QCOMPARE(file.damaged[1].number, 6);
        QCOMPARE(damagedLineMessage(file.damaged[1]),
                 QStringLiteral("Календарь, строка 6 («просто текст»): ожидается «дата;без звонков» или "
                                "«дата;по схеме имя». Строка пропущена."));
        const QString written = calendarText(file);
        QCOMPARE(written, QStringLiteral("28.10.2026-05.11.2026;без звонков;Осенние каникулы\r\n"
                                         "30.12.2026;по схеме Короткий день\r\n31.13.2026;без звонков\r\n"
                                         "просто текст\r\n"));
        const CalendarFile again = parseCalendar(written);
        QCOMPARE(again.exceptions, file.exceptions);
        QCOMPARE(again.damaged.size(), 2);
        QCOMPARE(parseCalendar(QString()).exceptions.size(), 0);
        QCOMPARE(parseCalendar(QStringLiteral("\r\n")).damaged.size(), 0);
    }

    void theDaysChoiceFollowsTheCalendar_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<bool>("problem");
        // Copied into ints because the column is declared as int, and QTest requires the streamed
        // value to have exactly the column's type.
        const int weekday = CalendarDay::Weekday;
        const int noBells = CalendarDay::NoBells;
        const int scheme = CalendarDay::Scheme;
        QTest::addRow("the day before the holidays") << QDate(2026, 10, 27) << weekday << "" << "" << false;
        QTest::addRow("their first day") << QDate(2026, 10, 28) << noBells << "" << "Осенние каникулы" << false;
        QTest::addRow("into the next month") << QDate(2026, 11, 2) << noBells << "" << "Осенние каникулы" << false;
        QTest::addRow("their last day") << QDate(2026, 11, 5) << noBells << "" << "Осенние каникулы" << false;
        QTest::addRow("the day after") << QDate(2026, 11, 6) << weekday << "" << "" << false;
        QTest::addRow("new year's eve") << QDate(2026, 12, 31) << noBells << "" << "Зимние каникулы" << false;
        QTest::addRow("into the next year") << QDate(2027, 1, 4) << noBells << "" << "Зимние каникулы" << false;
        // 9 January lies inside the 14 days from 29 December to 11 January as well as on a line of
        // its own; the single day wins, and the holidays go on after it.
        QTest::addRow("a working Saturday inside the holidays")
            << QDate(2027, 1, 9) << scheme << kShortDay << "Рабочая суббота" << false;
        QTest::addRow("the holidays' last day") << QDate(2027, 1, 11) << noBells << "" << "Зимние каникулы" << false;
        QTest::addRow("school again") << QDate(2027, 1, 12) << weekday << "" << "" << false;
        // The day falls back to the weekday's scheme and names none, but the comment is kept and a
        // message reports the unknown name.
        QTest::addRow("a scheme that is not in the list: the weekday's, with a message")
            << QDate(2026, 12, 15) << weekday << "" << "Опечатка" << true;
        // 2027 is no leap year, so 28 February and 1 March are neighbours and make up the whole
        // span.
        QTest::addRow("the end of February") << QDate(2027, 2, 28) << scheme << kShortDay << "" << false;
        QTest::addRow("the first of March") << QDate(2027, 3, 1) << scheme << kShortDay << "" << false;
        QTest::addRow("a leap day") << QDate(2028, 2, 29) << noBells << "" << "Високосный год" << false;
        // 20-21 May and 21-22 May are both two days long and share the 21st, so the order in the
        // file decides.
        QTest::addRow("overlapping spans of a length: the later line")
            << QDate(2027, 5, 21) << scheme << kShortDay << "Вторая запись" << false;
        QTest::addRow("only the first of them") << QDate(2027, 5, 20) << noBells << "" << "Первая запись" << false;
    }
    void theDaysChoiceFollowsTheCalendar()
    {
        const CalendarFile year = read(kYear);
        // If a line of kYear were refused, the rows that depend on it would fail with misleading
        // results, so this is checked first.
        QCOMPARE(year.damaged.size(), 0);
        const QDate date = FETCH(QDate, date);
        // The last argument lists the schemes that exist; an exception naming another one cannot
        // be followed.
        const CalendarDay day = chooseDay(year.exceptions, date, {QStringLiteral("Основная"), kShortDay});
        QCOMPARE(int(day.kind), FETCH(int, kind));
        QCOMPARE(day.scheme, FETCH(QString, scheme));
        QCOMPARE(day.comment, FETCH(QString, comment));
        // Without a problem the text must be empty; otherwise it must be the whole message for
        // that name and date.
        QCOMPARE(day.problem, FETCH(bool, problem) ? missingSchemeMessage(QStringLiteral("Нет такой"), date) : QString());
    }

    void noCalendarMeansWeekdaySchemes()
    {
        // No exceptions give a default CalendarDay: the weekday's scheme, with no comment and no
        // problem.
        QCOMPARE(chooseDay({}, QDate(2026, 12, 15), {QStringLiteral("Основная")}), CalendarDay{});
        // A list without the scheme: the calendar's day falls back however the list was read.
        QCOMPARE(chooseDay(read(kYear).exceptions, QDate(2027, 1, 9), {}).kind, CalendarDay::Weekday);
    }
};

// Runs without an application object. The moc output is included below because the Q_OBJECT class
// is declared in this source file, not in a header.
QTEST_APPLESS_MAIN(TestSchoolCalendar)
#include "test_school_calendar.moc"
