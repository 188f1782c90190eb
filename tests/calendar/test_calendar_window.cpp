// The calendar window on the running program: what it writes, what it marks, what the bells do.
#include "calendar/calendar_window.h"
#include "app/window_wiring.h"

#include "messages/message_window.h"
#include "bells/bell_engine.h"
#include "status_strip/status_strip.h"
#include "settings/settings_window.h"
#include "ui/readable_colour.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextCharFormat>

#include "support/messages.h"
#include "support/fake_clock.h"
#include "support/fetch.h"
#include "support/running_program.h"

namespace {
// Listed first, so it is the scheme in force on a day without an exception; kShort comes in force
// when an exception names it.
const QString kUsual = QStringLiteral("Основная");
const QString kShort = QStringLiteral("Короткий день");
const QDate kToday(2026, 12, 14); // a Monday
} // namespace

// The slots run in the order of declaration on one program and one calendar window, and the
// exceptions stay in the file between them. enterDoesTheDefault finds the period left by
// addChangeAndRemoveAreWrittenAndFollowed as row 0, while the cases that write the file themselves
// reload it first.
class TestCalendarWindow : public QObject {
    Q_OBJECT
    RunningProgram program;
    // Not moved by the cases: the time stays 8:40, within the usual scheme's lesson of 8:30-9:15,
    // so a changed status text comes from the calendar.
    FakeClock clock{QDateTime(kToday, QTime(8, 40))};

    CalendarWindow* window() const { return calendarWindowIfMade(); }
    // The raw bytes, so the comparisons cover the code page and the line ends as well as the
    // words.
    QByteArray file() const { return program.folder.read(QStringLiteral("local/kalendar.ini")); }
    // The status window after a tick of the bells.
    QString shown() const
    {
        // The tick comes before the reading; without it a change of the calendar could still show
        // the old text.
        bellEngine->statusTick();
        return statusStrip->statusText->text();
    }
    QString firstLine() const { return shown().section(QStringLiteral("\r\n"), 0, 0); }
    // Fills the fields and stores nothing: a button or Enter does that. A null scheme selects the
    // entry for days without bells.
    void type(const QDate& from, const QDate& to, const QString& scheme, const QString& comment)
    {
        window()->fromEdit->setDate(from);
        window()->toEdit->setDate(to);
        window()->kindBox->setCurrentIndex(window()->kindBox->findData(scheme));
        window()->commentEdit->setText(comment);
    }
    QColor marked(const QDate& date) const
    {
        // For an unmarked day the brush has no style and its colour tells nothing, so the checks
        // for a missing mark look at the style instead.
        return window()->month->dateTextFormat(date).background().color();
    }
    static QColor noBells() { return QColor(0xf4, 0xc0, 0xbd); }
    static QColor otherScheme() { return QColor(0xc4, 0xda, 0xf6); }

private slots:
    // Each case looks at the messages it causes itself.
    void init() { dismissMessages(); }

    void initTestCase()
    {
        program.writeList({kUsual, kShort});
        program.folder.write(u"local/" + kUsual + u".ini", schemeFile({sameEveryDay(QStringLiteral("8:30:9:15:45:10:"))}));
        program.folder.write(u"local/" + kShort + u".ini", schemeFile({sameEveryDay(QStringLiteral("8:00:8:30:30:5:"))}));
        program.start();
        settingsWindow()->findChild<QPushButton*>(QStringLiteral("calendarButton"))->click();
        QVERIFY(window());
        QVERIFY(window()->isVisible());
        QCOMPARE(window()->kindBox->count(), 3);
        QCOMPARE(firstLine(), kUsual);
    }

    void addChangeAndRemoveAreWrittenAndFollowed()
    {
        type(kToday, kToday, QString(), QStringLiteral("Карантин"));
        window()->addButton->click();
        // An exception of one day is written with one date, a longer one with its first and last;
        // without a comment the field is left out together with its semicolon, as in the second
        // line further down.
        QCOMPARE(file(), encodeLocalText(QStringLiteral("14.12.2026;без звонков;Карантин\r\n")));
        QCOMPARE(shown(), QStringLiteral("Каникулы\r\nКарантин"));
        QCOMPARE(window()->todayLabel->text(), QStringLiteral("Сегодня звонков нет (Карантин)"));
        QCOMPARE(marked(kToday), noBells());

        type(QDate(2026, 12, 28), QDate(2027, 1, 2), kShort, QString());
        window()->addButton->click();
        QCOMPARE(file(), encodeLocalText(QStringLiteral("14.12.2026;без звонков;Карантин\r\n"
                                                        "28.12.2026-02.01.2027;по схеме Короткий день\r\n")));
        QCOMPARE(window()->list->count(), 2);
        QCOMPARE(marked(QDate(2026, 12, 31)), otherScheme());
        QCOMPARE(marked(QDate(2027, 1, 2)), otherScheme()); // the page shows the next month's first days
        QCOMPARE(window()->month->dateTextFormat(QDate(2026, 12, 27)).background().style(), Qt::NoBrush);

        // A marked day chosen in the month selects its exception for changing.
        emit window()->month->clicked(QDate(2026, 12, 14));
        // The list is in order of dates, so 14 December is row 0 and the later period row 1. The
        // signal is sent by hand, standing in for a click on the day.
        QCOMPARE(window()->list->currentRow(), 0);
        QCOMPARE(window()->commentEdit->text(), QStringLiteral("Карантин"));
        window()->kindBox->setCurrentIndex(window()->kindBox->findData(kShort));
        window()->changeButton->click();
        QCOMPARE(firstLine(), kShort);
        QCOMPARE(marked(kToday), otherScheme());

        window()->list->setCurrentRow(0);
        window()->removeButton->click();
        // The other exception's line keeps its bytes, and the usual scheme is back at the next
        // tick, without a restart.
        QCOMPARE(file(), encodeLocalText(QStringLiteral("28.12.2026-02.01.2027;по схеме Короткий день\r\n")));
        QCOMPARE(firstLine(), kUsual);
        QCOMPARE(window()->month->dateTextFormat(kToday).background().style(), Qt::NoBrush);
        // An unmarked day only fills in the dates of a new exception.
        emit window()->month->clicked(QDate(2026, 12, 21));
        QCOMPARE(window()->list->currentRow(), -1);
        QCOMPARE(window()->fromEdit->date(), QDate(2026, 12, 21));
        QCOMPARE(window()->toEdit->date(), QDate(2026, 12, 21));
    }

    // Enter in a field adds the exception typed, or changes the one chosen in the list.
    void enterDoesTheDefault()
    {
        const QByteArray before = file();
        // Without a chosen row Enter adds; with one it changes that row, so the choice has to be
        // cleared before a new exception is typed.
        window()->list->setCurrentRow(-1);
        type(QDate(2027, 2, 1), QDate(2027, 2, 1), QString(), QStringLiteral("Ремонт"));
        QTest::keyClick(window()->commentEdit, Qt::Key_Return);
        QCOMPARE(file(), before + encodeLocalText(QStringLiteral("01.02.2027;без звонков;Ремонт\r\n")));
        // Row 0 is the period from December, so the February day is row 1. Choosing it fills the
        // fields, and then just the comment is replaced.
        window()->list->setCurrentRow(1);
        window()->commentEdit->setText(QStringLiteral("Ремонт крыши"));
        // Key_Enter is the key of the number pad and Key_Return the main one; both have to work.
        QTest::keyClick(window()->commentEdit, Qt::Key_Enter);
        QCOMPARE(file(), before + encodeLocalText(QStringLiteral("01.02.2027;без звонков;Ремонт крыши\r\n")));
        // Enter on a button presses that button, not the default.
        window()->list->setCurrentRow(1);
        QTest::keyClick(window()->removeButton, Qt::Key_Return);
        QCOMPARE(file(), before);
    }

    void altDownAndF4OpenTheDatePickers_data()
    {
        QTest::addColumn<bool>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        for (bool from : {true, false}) {
            const char* field = from ? "from" : "to";
            QTest::addRow("%s, alt+down", field) << from << int(Qt::Key_Down) << int(Qt::AltModifier);
            QTest::addRow("%s, F4", field) << from << int(Qt::Key_F4) << int(Qt::NoModifier);
        }
    }
    void altDownAndF4OpenTheDatePickers()
    {
        QDateEdit* field = FETCH(bool, from) ? window()->fromEdit : window()->toEdit;
        // Kept because Down on its own steps the field's value; with Alt it has to open the picker
        // and leave the date.
        const QDate date = field->date();
        QWidget* picker = field->calendarWidget()->window();
        QVERIFY(picker->isHidden());
        QTest::keyClick(field, Qt::Key(FETCH(int, key)), Qt::KeyboardModifiers(FETCH(int, modifiers)));
        QVERIFY(picker->isVisible());
        QCOMPARE(field->date(), date); // opening alone changes no date
        picker->hide();
    }

    // The weekend's red stands off the month's cells as any text must, in a light and a dark theme.
    void weekendIsReadable_data()
    {
        QTest::addColumn<QColor>("base");
        QTest::addColumn<QColor>("text");
        // Pure red would fail on all three bases: its contrast is about 4.0 on white, 3.9 on the
        // dark grey and 1.0 on the middle one, so the red has to be fitted to the base.
        QTest::addRow("light") << QColor(Qt::white) << QColor(Qt::black);
        QTest::addRow("dark") << QColor(0x24, 0x24, 0x24) << QColor(0xEE, 0xEE, 0xEE);
        QTest::addRow("grey") << QColor(0x80, 0x80, 0x80) << QColor(Qt::black);
    }
    void weekendIsReadable()
    {
        QPalette palette = window()->palette();
        palette.setColor(QPalette::Base, FETCH(QColor, base));
        palette.setColor(QPalette::Text, FETCH(QColor, text));
        window()->setPalette(palette);
        for (Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday}) {
            const QColor red = window()->month->weekdayTextFormat(day).foreground().color();
            QVERIFY2(contrastRatio(red, FETCH(QColor, base)) >= 4.5, qPrintable(red.name()));
            // A colour darkened to black could pass the contrast too; this keeps it a red.
            QVERIFY2(red.red() > red.green() && red.red() > red.blue(), qPrintable(red.name()));
        }
        window()->setPalette(QPalette());
    }

    // A line the user wrote by hand that cannot be read is reported once and stays in the file.
    void aDamagedLineIsReportedAndKept()
    {
        program.folder.write(QStringLiteral("local/kalendar.ini"), encodeLocalText(QStringLiteral("просто текст\r\n")));
        bellEngine->reloadCalendar();
        QVERIFY2(messageWindow->messageText->text().startsWith(QStringLiteral("Календарь, строка 1 («просто текст»)")),
                 qPrintable(messageWindow->messageText->text()));
        QCOMPARE(window()->list->count(), 0);
        type(QDate(2027, 1, 11), QDate(2027, 1, 11), QString(), QString());
        window()->addButton->click();
        // The exceptions that could be read come first, and the line that could not follows them
        // unchanged.
        QCOMPARE(file(), encodeLocalText(QStringLiteral("11.01.2027;без звонков\r\nпросто текст\r\n")));
    }

    void whatCannotBeStoredIsRefused_data()
    {
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("message");
        // The period starts on 2 February in both rows, so this end is a day early; the next row's
        // dates are in order and its comment alone is refused.
        QTest::addRow("the end before the start") << QDate(2027, 2, 1) << "" << "Последний день периода раньше первого.";
        QTest::addRow("a comment the school's code page cannot hold")
            << QDate(2027, 2, 3) << "Каникулы ☃" << "В комментарии есть знаки";
    }
    void whatCannotBeStoredIsRefused()
    {
        const QByteArray before = file();
        dismissMessages();
        type(QDate(2027, 2, 2), QDate(2027, 2, 2), QString(), FETCH(QString, comment));
        window()->toEdit->setDate(FETCH(QDate, to));
        window()->addButton->click();
        QVERIFY2(messageWindow->messageText->text().startsWith(FETCH(QString, message)), qPrintable(messageWindow->messageText->text()));
        QCOMPARE(file(), before);
    }

    void aLargeFileIsSavedWholeOrNotAtAll_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("saved");
        // Lines of 256 bytes: 1200 make 300 KiB, 4400 make 1.1 MiB.
        QTest::addRow("300 KiB") << 1200 << true;
        // 4399 lines of 256 bytes and a last one of 34 make 1,126,178 bytes, above the 1,048,576
        // of 1 MiB; the row above comes to 306,978.
        QTest::addRow("over the limit") << 4400 << false;
    }
    // A hand-made file larger than a calendar usually is: a save keeps every line of it, and one
    // over the limit that is read is not written at all.
    void aLargeFileIsSavedWholeOrNotAtAll()
    {
        // The head has 23 characters and the line end 2, so 231 letters bring the line to 256, at
        // one byte a letter in the school's code page.
        const QString line = QStringLiteral("05.01.2027;без звонков;") + QString(231, u'x') + u"\r\n";
        // The last line differs from the rest, so a file cut short on reading or writing could not
        // pass for a whole one.
        const QByteArray large = encodeLocalText(line.repeated(FETCH(int, lines) - 1) +
                                                 QStringLiteral("06.01.2027;без звонков;Последняя\r\n"));
        QCOMPARE(encodeLocalText(line).size(), 256);
        program.folder.write(QStringLiteral("local/kalendar.ini"), large);
        bellEngine->reloadCalendar();
        dismissMessages();
        // 4 January sorts before all the lines of the file, so the save puts it in front and the
        // old bytes must follow unchanged.
        type(QDate(2027, 1, 4), QDate(2027, 1, 4), QString(), QString());
        window()->addButton->click();
        if (FETCH(bool, saved)) {
            QCOMPARE(file(), encodeLocalText(QStringLiteral("04.01.2027;без звонков\r\n")) + large);
        } else {
            QVERIFY2(messageWindow->messageText->text().startsWith(QStringLiteral("Файл календаря kalendar.ini больше 1 МБ")),
                     qPrintable(messageWindow->messageText->text()));
            QCOMPARE(file(), large);
        }
    }

    // The last test: the window is closed afterwards.
    void escapeClosesTheWindow()
    {
        window()->show();
        // A bell's notice may come up and take the activation first: ask again until the calendar has it.
        const auto activated = [this] {
            window()->activateWindow();
            return QApplication::activeWindow() == window();
        };
        QTRY_VERIFY(activated());
        QTest::keyClick(window(), Qt::Key_Escape);
        QVERIFY(window()->isHidden());
    }
};

// The application has to exist before the test object, whose program makes windows, and the test
// is destroyed first, as locals go in reverse order.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestCalendarWindow test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_calendar_window.moc"
