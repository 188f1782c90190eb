/*
 * Runs the program's real windows over a temporary folder with two Monday schemes, moves a fake
 * clock and ticks the bell engine by hand, then reads the result. The time goes from the clock
 * through the tick to a status number and a two-line text, which the strip draws and the timetable
 * window repeats. The later cases check how lines are fitted to the strip and how well they read
 * on its backing. All cases share one set of windows, so settings changed in a case are put back
 * before it ends.
 */
#include "ui/program_folder.h"
#include "bells/bell_engine.h"
#include "app/startup.h"
#include "app/window_wiring.h"
#include "status_strip/status_strip.h"
#include "settings/settings_window.h"
#include "timetable/timetable_window.h"
#include "ui/code_page.h"
#include "ui/second_timer.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <cmath>

#include "layout/layout_check.h"
#include "support/fetch.h"
#include <QTimer>

#include "support/fake_clock.h"
#include "support/program_folder.h"

namespace {
// One weekday of a row: six fields, each a space closed by a colon, matching the six of
// "8:30:9:15:45:10:" (start, end, length, break). A row holds seven weekdays, so monday() appends
// this six times and gets 42 fields.
const QString kBlank = QStringLiteral(" : : : : : :");

// Monday only; the other six weekdays blank.
QString monday(const QString& group) { return group + kBlank.repeated(6); }

QDateTime monday(int h, int m, int s = 0) { return QDateTime(QDate(2026, 12, 14), QTime(h, m, s)); }

// `top` laid over the opaque `below`, as a compositor shows it.
QColor over(const QColor& top, const QColor& below)
{
    // A weighted mean per channel, rounded to the nearest: with an alpha of 0.2, a channel of 0
    // over 255 gives 0.2 * 0 + 0.8 * 255 = 204. An opaque top gives back its own colour, so one
    // formula serves both kinds of backing.
    const auto mix = [&top](double a, double b) { return int(std::lround(top.alphaF() * a + (1 - top.alphaF()) * b)); };
    return QColor(mix(top.red(), below.red()), mix(top.green(), below.green()), mix(top.blue(), below.blue()));
}
} // namespace

// Qt Test calls the slots in the order of declaration, on this one object.
// firstTickAdoptsTheStatusSilently has to come before anything opens the timetable window, and
// longNameGivesWayToTheServerNote after the case that loads the long name.
class TestStatusWindow : public QObject {
    Q_OBJECT
    QTemporaryDir runtime;
    ProgramFolder folder;
    FakeClock clock{monday(8, 40)};

    QString line1() const { return statusStrip->statusText->text().section(QStringLiteral("\r\n"), 0, 0); }
    QString line2() const { return statusStrip->statusText->text().section(QStringLiteral("\r\n"), 1); }
    void tickAt(const QDateTime& t)
    {
        clock.set(t);
        bellEngine->statusTick();
    }
    void restart(const QDateTime& t)
    {
        // Loading a scheme makes the engine take the next status over, and the tick below uses
        // that up. A case therefore starts with the status of t already adopted, and its next tick
        // can show a real change, such as 9:14:59 to 9:15.
        bellEngine->setSchemeInForceNumber(1);
        bellEngine->loadScheme(QStringLiteral("Первая"));
        tickAt(t);
    }

private slots:
    void initTestCase()
    {
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        // Three parts divided by ---: the text after the last lesson, the text long before the
        // first, and the scheme names. The engine numbers the schemes from 1 in that order.
        folder.write(QStringLiteral("local/spisok.ini"),
                     encodeLocalText(QStringLiteral("Всё.\r\n\r\n---\r\nЖдём.\r\n\r\n---\r\nПервая\r\nВторая\r\n")));
        // Lessons 8:30-9:15, 9:25-10:10 and 10:30-11:15 with breaks of 10 and 20 minutes; nothing
        // follows the last one, so its break field is blank.
        folder.write(QStringLiteral("local/Первая.ini"),
                     schemeFile({monday(QStringLiteral("8:30:9:15:45:10:")), monday(QStringLiteral("9:25:10:10:45:20:")),
                                 monday(QStringLiteral("10:30:11:15:45: :"))}));
        folder.write(QStringLiteral("local/Вторая.ini"), schemeFile({monday(QStringLiteral("12:00:12:45:45: :"))}));
        createWindows();
        settingsWindow()->breakMusicBox->setChecked(true); // break music
    }

    void startsWithTheFirstSchemeInForce()
    {
        QCOMPARE(programFolder(), folder.path());
        QCOMPARE(settingsWindow()->schemeList->count(), 2);
        QCOMPARE(bellEngine->schemeInForceNumber(), 1);
        QVERIFY(bellEngine->statusTimer->isActive());
        QCOMPARE(bellEngine->runningScheme()[0][0], QStringLiteral("8:30"));
        QVERIFY(QFileInfo(folder.path(u"music")).isDir());
    }

    void firstTickAdoptsTheStatusSilently()
    {
        restart(monday(8, 40));
        QCOMPARE(line1(), QStringLiteral("Первая"));
        // The minutes are the whole ones left plus one: 9:15 less 8:40 is 35, shown as 36. The
        // countdown to a lesson follows the same rule, 9:15 to 9:25 being shown as 11.
        QCOMPARE(line2(), QStringLiteral("Идет 1 урок до 9:15. До конца 36 мин."));
        QCOMPARE(bellEngine->lastStatus(), 2);
        QVERIFY(!bellEngine->takesNextStatusOver());
        // The timetable window is made at its first opening and shows the status given before.
        QVERIFY(!openTimetableWindow);
        // This call makes the window, and from then on openTimetableWindow points to it.
        // dayWithoutLessons reads that pointer without making the window, so it depends on this
        // case having run.
        QCOMPARE(timetableWindow()->statusLabel->text(), statusStrip->statusText->text());
        QCOMPARE(openTimetableWindow->statusPlaque->tag, 1);
    }

    void breakStartsTheMusicTimer()
    {
        restart(monday(9, 14, 59));
        QVERIFY(!bellEngine->musicTimer->isActive());
        // The moment of a bell belongs to what follows it: 9:15:00 is already the break and
        // 9:25:00 already the lesson. Status 2 is a lesson and 3 a break; further down, 1 is
        // before the first lesson and 4 after the last.
        tickAt(monday(9, 15));
        QCOMPARE(bellEngine->lastStatus(), 3);
        QCOMPARE(line2(), QStringLiteral("Перемена. 2 урок через 11 мин. в 9:25"));
        QVERIFY(bellEngine->musicTimer->isActive());
        QCOMPARE(bellEngine->musicTimer->interval(), 7000);
        QCOMPARE(bellEngine->musicState(), Announcer::MusicState::NextTrackDue);
        tickAt(monday(9, 25));
        QCOMPARE(bellEngine->lastStatus(), 2);
        QVERIFY(!bellEngine->musicTimer->isActive());
    }

    void bellNearFlag_data()
    {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<int>("flag");
        // The lesson ends at 9:15, so 9:13:00 is exactly 120 s away and not yet near, while
        // 9:13:01 is 119 s away and is: the limit itself is left out.
        QTest::addRow("2:00 before the end") << monday(9, 13) << 0;
        QTest::addRow("1:59 before the end") << monday(9, 13, 1) << 1;
        QTest::addRow("1 s before the end") << monday(9, 14, 59) << 1;
    }
    void bellNearFlag()
    {
        restart(monday(8, 40));
        tickAt(FETCH(QDateTime, at));
        QCOMPARE(int(bellEngine->bellSoon()), FETCH(int, flag));
    }

    void textsOfTheListFileBeforeAndAfterLessons()
    {
        // At 7:00 the first lesson is 90 minutes off and the list file's own text is shown; at
        // 8:20 it is 10 minutes off and the countdown takes its place.
        restart(monday(7, 0));
        QCOMPARE(line2(), QStringLiteral("Ждём."));
        tickAt(monday(8, 20));
        QCOMPARE(line2(), QStringLiteral("Уроки начнутся через 11 мин. в 8:30"));
        restart(monday(12, 0));
        QCOMPARE(line2(), QStringLiteral("Всё."));
    }

    void dayWithoutLessons()
    {
        restart(QDateTime(QDate(2026, 12, 20), QTime(10, 0)));
        QCOMPARE(line2(), QStringLiteral("Список звонков пуст"));
        QCOMPARE(openTimetableWindow->statusPlaque->tag, 1);
    }

    void zeroLessonNumbering()
    {
        settingsWindow()->zeroLessonBox->setChecked(true);
        restart(monday(8, 40));
        QCOMPARE(line2(), QStringLiteral("Идет 0 урок до 9:15. До конца 36 мин."));
        tickAt(monday(9, 16));
        QCOMPARE(line2(), QStringLiteral("Перемена. 1 урок через 10 мин. в 9:25"));
        settingsWindow()->zeroLessonBox->setChecked(false);
        QCOMPARE(int(bellEngine->options().firstLessonIsZero), 0);
    }

    void arrowsWrapBothWays()
    {
        restart(monday(8, 40));
        statusStrip->showPreviousScheme();
        QCOMPARE(bellEngine->schemeInForceNumber(), 2);
        QCOMPARE(bellEngine->runningScheme()[0][0], QStringLiteral("12:00"));
        // The arrow loads the new scheme at once, before a tick, and marks the next status to be
        // taken over, so that the change of scheme does not pass for a change of lesson.
        QVERIFY(bellEngine->takesNextStatusOver());
        statusStrip->showNextScheme();
        QCOMPARE(bellEngine->schemeInForceNumber(), 1);
        statusStrip->showNextScheme();
        QCOMPARE(bellEngine->schemeInForceNumber(), 2);
        tickAt(monday(12, 10));
        QCOMPARE(line1(), QStringLiteral("Вторая"));
    }

    void nextSchemeAfterTheLastLessonIsAdoptedSilently()
    {
        settingsWindow()->schemesInTurnBox->setChecked(true);
        restart(monday(11, 14, 59));
        QCOMPARE(bellEngine->lastStatus(), 2);
        // One tick does both steps: it records status 4 for the scheme that has ended and puts the
        // next one in force. The status within scheme 2 is left for the tick after it.
        tickAt(monday(11, 15));
        QCOMPARE(bellEngine->lastStatus(), 4);
        QCOMPARE(bellEngine->schemeInForceNumber(), 2);
        QVERIFY(bellEngine->takesNextStatusOver());
        tickAt(monday(11, 15, 1)); // scheme 2: before its first lesson at 12:00
        QCOMPARE(bellEngine->lastStatus(), 1);
        QVERIFY(!bellEngine->takesNextStatusOver());
        QCOMPARE(line1(), QStringLiteral("Вторая"));
        settingsWindow()->schemesInTurnBox->setChecked(false);
    }

    // Ten lessons into the afternoon give the longest texts, headed by a name of 30 letters: each
    // one is drawn whole, between the arrows.
    void everyTextOfALongDayStaysWholeBetweenTheArrows()
    {
        const QString name = QStringLiteral("Расписание на праздничный день");
        QStringList rows;
        for (int i = 0; i < 10; ++i) {
            // A lesson every 55 minutes, 45 of lesson and 10 of break: i = 0 runs 8:00-8:45, and i
            // = 9 starts 495 minutes after 8:00, at 16:15, and ends at 17:00.
            const QTime start = QTime(8, 0).addSecs(55 * 60 * i);
            rows << monday(start.toString(u"H:mm") + u':' + start.addSecs(45 * 60).toString(u"H:mm") + u":45:" +
                           (i < 9 ? u"10" : u" ") + u':');
        }
        folder.write(u"local/" + name + u".ini", schemeFile(rows));
        folder.write(QStringLiteral("local/spisok.ini"),
                     encodeLocalText(u"Всё.\r\n\r\n---\r\nЖдём.\r\n\r\n---\r\n" + name + u"\r\n"));
        settingsWindow()->reloadSchemeList();
        QVERIFY(!statusStrip->statusText->geometry().intersects(statusStrip->whiteLeftArrow->geometry()));
        QVERIFY(!statusStrip->statusText->geometry().intersects(statusStrip->whiteRightArrow->geometry()));
        QSet<QString> seen;
        for (QDateTime t = monday(7, 30); t <= monday(17, 10); t = t.addSecs(60)) {
            tickAt(t);
            seen << line2();
            const FittingLabel::Fitted shown = statusStrip->statusText->fitted();
            QVERIFY2(!shown.elided, qPrintable(statusStrip->statusText->text()));
        }
        // Shows that the loop did reach these texts: 16:06 is 9 minutes before 16:15 and reads 10,
        // and 16:16 is 44 minutes before 17:00 and reads 45.
        QVERIFY(seen.contains(QStringLiteral("Перемена. 10 урок через 10 мин. в 16:15")));
        QVERIFY(seen.contains(QStringLiteral("Идет 10 урок до 17:00. До конца 45 мин.")));
        QCOMPARE(line1(), name);
    }

    // With the server out of reach the note follows the name: the name gives way, the note stays whole.
    void longNameGivesWayToTheServerNote()
    {
        bellEngine->setServerNote(QStringLiteral("нет связи с сервером"));
        tickAt(monday(9, 0));
        const QString name = bellEngine->todaysScheme();
        QCOMPARE(line1(), name + u" (нет связи с сервером)");
        // line1() reads the text as set, fitted() the text as drawn, and the two part here: the
        // name may end early but keeps at least its first five letters.
        const QString shown = statusStrip->statusText->fitted().lines.value(0);
        QVERIFY2(shown.endsWith(u"(нет связи с сервером)") && shown.startsWith(name.left(5)), qPrintable(shown));
        QVERIFY(statusStrip->statusText->fitted().elided);
        bellEngine->setServerNote(QString());
    }

    // The first line loses letters of the scheme's name before anything else; any other text too
    // wide for the strip is cut at its end. Every line drawn is inside the room between the arrows.
    void linesFitTheStrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("elided");
        const QString longName = QStringLiteral("Расписание на праздничный день для старших классов");
        const QString lesson = QStringLiteral("\r\nИдет 1 урок до 9:15. До конца 36 мин.");
        // The expected end includes the space before the bracket, so the cut must fall inside the
        // name.
        QTest::addRow("long name, no server") << longName + u" (нет связи с сервером)" + lesson << longName
                                              << QStringLiteral("Расписание") << QStringLiteral(" (нет связи с сервером)") << true;
        QTest::addRow("short name") << u"Первая (нет связи с сервером)" + lesson << QStringLiteral("Первая")
                                    << QStringLiteral("Первая (нет связи с сервером)") << QStringLiteral("(нет связи с сервером)") << false;
        QTest::addRow("long name alone") << longName + lesson << longName << QStringLiteral("Расписание") << QStringLiteral("…") << true;
        QTest::addRow("a message, no name") << QStringLiteral("На сервере нет схемы: Расписание на праздничный день, Первая")
                                            << QString() << QStringLiteral("На сервере нет схемы") << QStringLiteral("…") << true;
    }
    void linesFitTheStrip()
    {
        const QFont font = statusStrip->statusText->font();
        const int room = statusStrip->statusText->contentsRect().width();
        const FittedText shown = fitStatusLines(FETCH(QString, text), FETCH(QString, name), font, room);
        const QString first = shown.lines.value(0);
        QVERIFY2(first.startsWith(FETCH(QString, start)) && first.endsWith(FETCH(QString, end)), qPrintable(first));
        QCOMPARE(shown.elided, FETCH(bool, elided));
        QCOMPARE(shown.font, font); // cut, never drawn smaller
        const QFontMetrics metrics(font);
        for (const QString& line : shown.lines)
            QVERIFY2(metrics.horizontalAdvance(line) <= room, qPrintable(line));
        const QStringList whole = FETCH(QString, text).split(QStringLiteral("\r\n"));
        QCOMPARE(shown.lines.mid(1), whole.mid(1));
    }

    // The lines are drawn on a backing the chosen text colour reads on: opaque, with the window
    // cut round its corners, where no compositor runs; translucent where one does, and readable
    // even over a desktop of the text's own colour.
    void backingReadsWithEitherTextColour_data()
    {
        QTest::addColumn<bool>("composited");
        QTest::addColumn<bool>("white");
        QTest::addRow("no compositor, white text") << false << true;
        QTest::addRow("no compositor, black text") << false << false;
        QTest::addRow("compositor, white text") << true << true;
        QTest::addRow("compositor, black text") << true << false;
    }
    void backingReadsWithEitherTextColour()
    {
        const bool composited = FETCH(bool, composited);
        // Forced from here, so both looks are tested whatever desktop the test runs on.
        statusStrip->setComposited(composited);
        statusStrip->applyTextColour(FETCH(bool, white));
        const QImage drawn = statusStrip->grab().toImage();
        const QColor text = statusStrip->statusText->palette().color(QPalette::WindowText);
        // The top edge in the middle: between the arrows and above the lines.
        const QColor backing = drawn.pixelColor(drawn.width() / 2, 1);
        QCOMPARE(backing.alpha(), statusStrip->backing().alpha());
        if (composited) {
            QVERIFY(backing.alpha() < 255);
            QVERIFY(statusStrip->mask().isEmpty());
        } else {
            QCOMPARE(backing.alpha(), 255);
            QVERIFY(!statusStrip->mask().contains(QPoint(0, 0)));
            QVERIFY(statusStrip->mask().contains(statusStrip->rect().center()));
        }
        // The worst desktop for a translucent backing is one of the text's own colour, which pulls
        // the backing towards the text. An opaque backing comes out of over() unchanged.
        const QColor behind = over(backing, text);
        QVERIFY2(layout::contrast(text, behind) >= 4.5, qPrintable(text.name() + u" on " + behind.name()));
        statusStrip->setComposited(false);
        statusStrip->applyTextColour(true);
    }
};

QTEST_MAIN(TestStatusWindow)
#include "test_status_window.moc"
