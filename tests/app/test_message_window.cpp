/*
 * Drives the real message, notice, settings and timetable windows together and checks what the
 * user would see. initTestCase builds them once and they are shared by all tests, so each test
 * closes or hides what it showed, and the order of messages, the window flags and the visibility
 * can be checked from a known state. Ending the process is replaced by a counter, which lets a
 * fatal message be closed without ending the test run.
 */
#include "ui/program_folder.h"
#include "app/window_wiring.h"
#include "bells/bell_engine.h"
#include "messages/message_window.h"
#include "messages/notice_window.h"
#include "ui/user_message.h"
#include "settings/program_settings.h"
#include "settings/settings_window.h"
#include "timetable/timetable_window.h"
#include "ui/screen.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "support/fetch.h"
#include "support/program_folder.h"

namespace {
// A message (kind 0 or 1) or a note (kind -1) told to the user.
struct Told {
    QString text;
    int kind;
};
} // namespace
Q_DECLARE_METATYPE(QList<Told>)

namespace {
// How much more room a wrapped label's text needs than the label has; empty when it is whole.
QString cutWrappedText(const QLabel* label)
{
    const QRect room = label->contentsRect();
    // The text is wrapped to the label's width, so what does not fit shows as extra height, or as
    // extra width for a word too long to break. A label of 200x40 whose text wraps to 180x60 gives
    // "needs 180x60, has 200x40".
    const QRect needed = label->fontMetrics().boundingRect(room, int(label->alignment()) | Qt::TextWordWrap, label->text());
    if (room.contains(needed))
        return {};
    return QStringLiteral("needs %1x%2, has %3x%4").arg(needed.width()).arg(needed.height()).arg(room.width()).arg(room.height());
}
} // namespace

class TestMessageWindow : public QObject {
    Q_OBJECT
    ProgramFolder folder;
    // Declared after the folder because members are initialized in order and the settings take its
    // path.
    ProgramSettings settings{folder.path()};
    int endings = 0;

private slots:
    void initTestCase()
    {
        // The folder is set before the engine and the windows are made, so that they start with
        // the test's own folder.
        useProgramFolder(folder.path());
        new BellEngine(this);
        // The pointers are not kept here: the tests reach the windows through openTimetableWindow,
        // openSettingsWindow and messageWindow.
        new TimetableWindow;
        new SettingsWindow(settings, {});
        new MessageWindow;
        keepWindowsOnTopBesideMessages();
        messageWindow->endProcess = [this] { ++endings; };
    }

    // Runs before each test and each data row, so a count of endings belongs to that row alone.
    void init() { endings = 0; }

    // What comes to the user, in order, and the messages the user sees one after the other by
    // closing each. A note (kind -1) stands aside and stays through it all.
    void messagesShowInTurn_data()
    {
        QTest::addColumn<QList<Told>>("told");
        QTest::addColumn<QStringList>("seen");
        QTest::addColumn<int>("endings");
        const QString saved = QStringLiteral("Данные сохранены");
        const QString away = QStringLiteral("Сервер временно недоступен");
        const QString running = QStringLiteral("Программа уже запущена");
        const QString notConnected = QStringLiteral("Вы не подключены к серверу");
        const QString clock = QStringLiteral("Часы компьютера не синхронизированы с точным временем.");
        QTest::addRow("two messages") << QList<Told>{{away, 0}, {saved, 0}} << QStringList{away, saved} << 0;
        QTest::addRow("the same message twice") << QList<Told>{{away, 0}, {away, 0}} << QStringList{away} << 0;
        // A message still in sight is not queued again, even with another one told in between:
        // three are told and two are seen.
        QTest::addRow("the same message after another, the first still in sight")
            << QList<Told>{{away, 0}, {saved, 0}, {away, 0}} << QStringList{away, saved} << 0;
        QTest::addRow("two messages told over and over while nobody looks")
            << QList<Told>{{away, 0}, {saved, 0}, {away, 0}, {saved, 0}, {away, 0}, {saved, 0}}
            << QStringList{away, saved} << 0;
        QTest::addRow("message while a note") << QList<Told>{{clock, -1}, {saved, 0}} << QStringList{saved} << 0;
        QTest::addRow("note while a message") << QList<Told>{{saved, 0}, {clock, -1}} << QStringList{saved} << 0;
        QTest::addRow("fatal after information") << QList<Told>{{notConnected, 0}, {running, 1}}
                                                 << QStringList{notConnected, running} << 1;
        // Closing the fatal message is the end of the program, so the information waiting behind
        // it is not shown.
        QTest::addRow("information after fatal") << QList<Told>{{running, 1}, {notConnected, 0}}
                                                 << QStringList{running} << 1;
    }
    void messagesShowInTurn()
    {
        const auto told = FETCH(QList<Told>, told);
        // Messages go straight to the window because tellUser carries no kind; notes take the way
        // through noticeUser and its sink.
        for (const Told& t : told)
            t.kind < 0 ? noticeUser(t.text) : messageWindow->tell(t.text, t.kind);
        for (const QString& text : FETCH(QStringList, seen)) {
            QVERIFY(messageWindow->isVisible());
            QCOMPARE(messageWindow->messageText->text(), text);
            // This holds on every turn because a fatal text is the last one seen in its row; only
            // the click that closes it raises the count to 1.
            QCOMPARE(endings, 0); // showing never ends anything
            QTest::mouseClick(messageWindow->okButton, Qt::LeftButton);
        }
        QVERIFY(!messageWindow->isVisible());
        // A hidden window alone would not show that the queue is empty too.
        QCOMPARE(messageWindow->waiting(), 0);
        QCOMPARE(endings, FETCH(int, endings));
        // Notes are looked at only after the messages are closed, which shows that they stayed
        // through it all. Hiding them keeps one row's note from passing for the next one's.
        for (const Told& t : told) {
            if (t.kind >= 0)
                continue;
            QVERIFY(noticeWindowIfMade()->isVisible());
            QCOMPARE(noticeWindowIfMade()->textLabel->text(), t.text);
            noticeWindowIfMade()->hide();
        }
    }

    void fatalMessageEndsTheProgramWhenClosed()
    {
        messageWindow->tell(QStringLiteral("Программа уже запущена"), 1);
        QCOMPARE(messageWindow->errorMark->text(), QStringLiteral("1"));
        QCOMPARE(endings, 0); // showing never ends anything
        // Closed through the window itself rather than the button: both ways have to end the
        // program.
        messageWindow->close();
        QCOMPARE(endings, 1);
    }

    // Short or long, the text is whole inside the window, which is no wider than the screen.
    void sizedByItsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addRow("short") << QStringLiteral("Данные сохранены");
        QTest::addRow("long") << QStringLiteral("Не удалось сохранить расписание \"Расписание на праздничный день\":\r\n"
                                                "Нет места на диске, где лежит папка программы. Освободите место и "
                                                "сохраните расписание ещё раз.");
    }
    void sizedByItsText()
    {
        const QString text = FETCH(QString, text);
        messageWindow->tell(text, 0);
        // Measured after tell, when the window has taken its size from the text. The long text
        // covers both an explicit line break and wrapping.
        const QString cut = cutWrappedText(messageWindow->messageText);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
        QVERIFY(availableArea().contains(messageWindow->geometry()));
        QVERIFY(messageWindow->okButton->isVisible());
        // Guards against a tall text running under the button, which would leave both visible but
        // overlapping.
        QVERIFY(messageWindow->okButton->geometry().top() >= messageWindow->messageText->geometry().bottom());
        messageWindow->close();
    }

    // A message must not be covered by a window that stays on top, so the settings window gives up
    // that flag while the message is open. Changing window flags hides a Qt widget, so its
    // visibility is checked after each change: it has to be shown again.
    void settingsWindowStepsBelowTheMessageAndBack()
    {
        openSettingsWindow->show();
        QVERIFY(openSettingsWindow->windowFlags() & Qt::WindowStaysOnTopHint);
        messageWindow->tell(QStringLiteral("Данные сохранены"), 0);
        QVERIFY(!(openSettingsWindow->windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(openSettingsWindow->isVisible());
        messageWindow->close();
        QVERIFY(openSettingsWindow->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(openSettingsWindow->isVisible());
        openSettingsWindow->hide();
    }

    void hiddenTimetableWindowGetsOnTopBackAndStaysHidden()
    {
        // The flag is taken off by hand, so finding it set at the end proves that closing the
        // message put it back. Restoring it must not show a window that was hidden before.
        openTimetableWindow->setWindowFlag(Qt::WindowStaysOnTopHint, false);
        messageWindow->tell(QStringLiteral("Сервер временно недоступен"), 0);
        messageWindow->close();
        QVERIFY(openTimetableWindow->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!openTimetableWindow->isVisible());
    }

    // A note that asks nothing (the clock warning) stands at the side of the screen, takes the
    // focus from no window and leaves the message window and the other windows as they are.
    void noticeStandsAsideAndTakesNoFocus()
    {
        // Closes a message an earlier test may have left open, so that the check below speaks of
        // the note alone.
        messageWindow->close();
        openSettingsWindow->show();
        // A text of several lines, as the clock warning is: the note grows upwards, still whole on screen.
        const QString text = QStringLiteral("Часы компьютера не синхронизированы с точным временем: звонки идут по "
                                            "этим часам и могут звенеть не вовремя. Включите синхронизацию времени: "
                                            "timedatectl set-ntp true.");
        noticeUser(text);
        NoticeWindow* notice = noticeWindowIfMade();
        QVERIFY(notice);
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->textLabel->text(), text);
        const QString cut = cutWrappedText(notice->textLabel);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
        // Two separate guards: the flag asks the window system not to give the note the focus, and
        // the attribute keeps showing it from activating it.
        QVERIFY(notice->windowFlags() & Qt::WindowDoesNotAcceptFocus);
        QVERIFY(notice->testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(!messageWindow->isVisible());
        QVERIFY(openSettingsWindow->windowFlags() & Qt::WindowStaysOnTopHint);
        const QRect area = availableArea();
        QVERIFY(area.contains(notice->geometry()));
        // The note's top left corner must lie past the middle both ways: in an area of 1920x1080
        // at 0,0 that is right of 959 and below 539.
        QVERIFY2(notice->geometry().left() > area.center().x() && notice->geometry().top() > area.center().y(),
                 "the note stands in the bottom right corner");
        QTest::mouseClick(notice->closeButton, Qt::LeftButton);
        QVERIFY(!notice->isVisible());
        openSettingsWindow->hide();
    }

    // Message texts can hold characters that look like markup, here a bold tag; the label's format
    // must be set to plain, since Qt's automatic format would take such a text as rich text.
    void textIsShownAsPlainText()
    {
        messageWindow->tell(QStringLiteral("<b>Сервер</b>\r\nвторая строка"), 0);
        QCOMPARE(messageWindow->messageText->textFormat(), Qt::PlainText);
        messageWindow->close();
    }
};

QTEST_MAIN(TestMessageWindow)
#include "test_message_window.moc"
