// Every window in its states on a screen of the size in ZORVIK_SCREEN ("1366x768"): no text wider
// than its control, no controls lying on each other, no window outside the screen's free area.
#include "messages/message_window.h"
#include "messages/notice_window.h"
#include "app/startup.h"
#include "ui/user_message.h"
#include "app/window_wiring.h"
#include "status_strip/status_strip.h"
#include "calendar/calendar_window.h"
#include "desktop/about_box.h"
#include "side_panel/side_panel.h"
#include "server/server_urls.h"
#include "settings/settings_window.h"
#include "timetable/timetable_window.h"
#include "free_rooms/free_rooms_window.h"
#include "free_rooms/free_rooms.h"
#include "ui/clock_sync.h"
#include "ui/clickable_image.h"
#include "ui/toggle_switch.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "layout/layout_check.h"
#include "support/fetch.h"
#include "support/fake_clock.h"
#include "support/program_folder.h"
#include "support/timetable_text.h"
#include "timetable/school_server_thread.h"

namespace {
const QDate kToday(2025, 12, 15);

using Pairs = QList<QPair<const QWidget*, const QWidget*>>;

// A window should show its content whole, with no scroll bar, where the screen has the room: at
// scale 1 with the desktop's usual font.
bool screenHasRoom()
{
    return qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")) == u"1" &&
           qEnvironmentVariableIsEmpty("ZORVIK_FONT_POINTS");
}

// What a window does on purpose that the checks would otherwise take for a fault.
struct Leeway {
    Pairs overlaps;          // siblings it puts on each other
    bool scrolls = false;    // content that may outgrow any screen
    bool offTheEdge = false; // it hides beyond the screen's edge, and only its controls need to be on the screen
};

QString problemsOf(QWidget* window, const Leeway& leeway)
{
    QStringList problems = layout::cutTexts(window) + layout::cutLines(window) + layout::shrunkFonts(window) +
                           layout::overlaps(window, leeway.overlaps) + layout::unreachable(window) +
                           layout::faintTexts(window) + layout::outOfTabChain(window);
    if (!leeway.scrolls && screenHasRoom())
        problems += layout::scrollBarsShown(window);
    const QList<QWidget*> mustBeSeen = leeway.offTheEdge ? window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)
                                                         : QList<QWidget*>{window};
    for (QWidget* part : mustBeSeen)
        if (const QString outside = layout::outsideScreen(part); part->isVisible() && !outside.isEmpty())
            problems << u"outside the screen: " + outside;
    return problems.join(u'\n');
}

// With ZORVIK_LAYOUT_PICTURES set, every window checked is also kept as a picture in that folder.
void keepPicture(QWidget* window)
{
    const QString folder = qEnvironmentVariable("ZORVIK_LAYOUT_PICTURES");
    if (folder.isEmpty())
        return;
    QString name = QString::fromLatin1(QTest::currentTestFunction());
    if (const char* tag = QTest::currentDataTag())
        name += u'-' + QString::fromUtf8(tag);
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    window->grab().save(folder + u'/' + name + u".png");
}
// A dark desktop theme: light texts on dark windows and controls.
QPalette darkPalette()
{
    QPalette dark;
    const QColor window(0x35, 0x35, 0x35), base(0x24, 0x24, 0x24), text(0xEE, 0xEE, 0xEE);
    for (auto [role, colour] : {std::pair{QPalette::Window, window}, {QPalette::WindowText, text},
                                {QPalette::Base, base}, {QPalette::AlternateBase, window}, {QPalette::Text, text},
                                {QPalette::Button, window}, {QPalette::ButtonText, text},
                                {QPalette::ToolTipBase, base}, {QPalette::ToolTipText, text}})
        dark.setColor(role, colour);
    return dark;
}
} // namespace

class TestLayout : public QObject {
    Q_OBJECT
    QTemporaryDir runtime;
    ProgramFolder folder;
    FakeClock clock{QDateTime(kToday, QTime(10, 0))};
    SchoolServerThread server;

    void checkWindow(QWidget* window, const Leeway& leeway = {})
    {
        keepPicture(window);
        const QString problems = problemsOf(window, leeway);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }
    void openTimetable(const QString& text)
    {
        server.useInProgram(); // the settings window's cases type another server
        server.publish(u"raspisanie/" + serverFileDate(kToday) + u".ini2", text);
        ::timetableWindow()->showDate(kToday);
        openTimetableWindow->statusPlaque->tag = 1; // the bell status shows: the bar at its widest
        openTimetableWindow->setStatusText(QStringLiteral("Расписание на праздничный день\r\nИдет 10 урок до 15:40. До конца 45 мин."));
        openTimetableWindow->loadTimetable();
    }
    // Every page the window's form shows, each in front in turn.
    void checkSettingsPages()
    {
        QTabWidget* pages = settingsWindow()->pages;
        for (int page = 0; page < pages->count(); ++page) {
            if (!pages->isTabVisible(page))
                continue;
            pages->setCurrentIndex(page);
            // As the user sees it: once the window system has given the window its new size.
            QCoreApplication::processEvents();
            checkWindow(settingsWindow());
        }
    }

private slots:
    void initTestCase()
    {
        // The windows are checked on the screen that was asked for, at the scale asked for.
        const QStringList size = qEnvironmentVariable("ZORVIK_SCREEN", QStringLiteral("1366x768")).split(u'x');
        const double scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(),
                 QSize(qRound(size.value(0).toInt() / scale), qRound(size.value(1).toInt() / scale)));
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        QVERIFY(server.started());
        folder.write(QStringLiteral("local/spisok.ini"),
                     QByteArray("x\r\n\r\n---\r\ny\r\n\r\n---\r\nSchool day of thirty letters!\r\nShort\r\n"));
        createWindows();
        server.useInProgram();
    }

    void statusStripInItsLongestTexts_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addRow("lesson") << QStringLiteral("Идет 10 урок до 15:40. До конца 45 мин.");
        QTest::addRow("break") << QStringLiteral("Перемена. 10 урок через 10 мин. в 15:40");
        QTest::addRow("before") << QStringLiteral("Уроки начнутся через 20 мин. в 10:00");
        QTest::addRow("waiting") << QStringLiteral("Уроки еще не начались. Ожидайте.");
    }
    void statusStripInItsLongestTexts()
    {
        QFETCH(QString, status);
        statusStrip->applyTextColour(true);
        statusStrip->showStatus(u"Расписание на праздничный день\r\n" + status);
        sidePanel->placementTick(); // the placement tick puts it on the screen's bottom edge
        QVERIFY(statusStrip->isVisible());
        checkWindow(statusStrip);
        QVERIFY(!statusStrip->statusText->fitted().elided);
    }

    void sidePanelOnTheEdge()
    {
        // Slid out, as a user sees it under the mouse; slid in, only its edge shows, off the screen.
        ::sidePanel->placementTick();
        ::sidePanel->slideOut();
        ::sidePanel->slideTimer->stop();
        for (int step = 0; step < 50; ++step)
            ::sidePanel->slideStep();
        QVERIFY(::sidePanel->isVisible());
        checkWindow(::sidePanel, {.offTheEdge = true});
        ::sidePanel->slideBack();
    }

    void aboutBox()
    {
        showAbout();
        QWidget* box = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->windowTitle() == u"О программе")
                box = window;
        QVERIFY(box);
        checkWindow(box);
        box->close();
    }

    void settingsWindowFits_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("source");
        QTest::addRow("full, local") << 0 << 1;
        QTest::addRow("full, server") << 0 << 0;
        QTest::addRow("bells only, local") << 1 << 1;
        QTest::addRow("bells only, server") << 1 << 0;
    }
    void settingsWindowFits()
    {
        QFETCH(int, form);
        QFETCH(int, source);
        settingsWindow()->openAs(0);
        settingsWindow()->sourceSwitchReleased(source == 1 ? settingsWindow()->sourceSwitch->width() : 0);
        settingsWindow()->openAs(form);
        checkSettingsPages();
        // Where the window fills the screen, it leaves the side panel's edge in view.
        if (::sidePanel->isVisible())
            QVERIFY(settingsWindow()->frameGeometry().left() >=
                    ::sidePanel->closedLeft + ::sidePanel->timetableButton->width());
        settingsWindow()->sourceSwitchReleased(settingsWindow()->sourceSwitch->width());
        settingsWindow()->hide();
    }

    void deleteQuestion()
    {
        settingsWindow()->openAs(0);
        QString problems = QStringLiteral("the question was not asked");
        QTimer::singleShot(0, settingsWindow(), [&problems] {
            problems = layout::cutTexts(settingsWindow()->questionFrame).join(u'\n');
            if (!settingsWindow()->rect().contains(settingsWindow()->questionFrame->geometry()))
                problems += u"\nthe question leaves the window";
            settingsWindow()->noButton->click();
        });
        settingsWindow()->ask(QStringLiteral("Вы действительно хотите удалить расписание звонков\r\nSchool day of thirty letters!?"));
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
        settingsWindow()->hide();
    }

    void messageWindowFits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addRow("one line") << QStringLiteral("Количество распианий должно быть не более 10");
        QTest::addRow("several lines") << QStringLiteral("Не удалось сохранить расписание \"School day of thirty letters!\":\r\n"
                                                         "Нет места на диске, где лежит папка программы. Освободите "
                                                         "место и сохраните расписание ещё раз.");
    }
    void messageWindowFits()
    {
        showMessage(FETCH(QString, text));
        checkWindow(messageWindow);
        messageWindow->hide();
    }

    // The longest note: the clock warning with its offset and its fix.
    void noticeWindow()
    {
        noticeUser(unsyncedClockMessage(ClockSyncState{false, -185.0}));
        checkWindow(noticeWindowIfMade());
        noticeWindowIfMade()->hide();
    }

    void timetableWindow_data()
    {
        QTest::addColumn<int>("classes");
        QTest::addRow("no timetable") << -1;
        for (int classes : {0, 5, 12, 30, 200})
            QTest::addRow("%d classes", classes) << classes;
    }
    void timetableWindow()
    {
        QFETCH(int, classes);
        openTimetable(classes < 0 ? QStringLiteral("nothing") : timetableOfSize(8, classes));
        QVERIFY(openTimetableWindow->isVisible());
        // The status is read whole, wrapped if it must, once the window has laid itself out.
        const QLabel* status = openTimetableWindow->statusLabel;
        QTRY_VERIFY2(!status->isVisibleTo(openTimetableWindow) || status->height() >= status->heightForWidth(status->width()),
                     "the status is cut");
        checkWindow(openTimetableWindow, {.scrolls = true}); // a school's many classes scroll sideways
        QCOMPARE(openTimetableWindow->statusPlaque->isVisibleTo(openTimetableWindow), classes >= 0);
        for (const QWidget* plaque : {openTimetableWindow->dateBox, openTimetableWindow->teacherPlaque, openTimetableWindow->statusPlaque, openTimetableWindow->toolsBox})
            if (plaque->isVisibleTo(openTimetableWindow))
                QVERIFY2(plaque->mapTo(openTimetableWindow, plaque->rect().bottomRight()).x() < openTimetableWindow->width(), "the bar is cut");

        openTimetableWindow->hide();
    }

    void freeRoomsWithLongLists_data()
    {
        QTest::addColumn<int>("lessons");
        QTest::addRow("ten lessons") << 10;
        QTest::addRow("no lessons") << 0;
    }
    void freeRoomsWithLongLists()
    {
        QStringList rooms;
        for (int n = 100; n < 160; ++n)
            rooms << QString::number(n) + u"/";
        server.publish(QStringLiteral("raspisanie/kab.ini"), rooms.join(QString()) + u"спортзал/актовый зал/");
        QFETCH(int, lessons);
        openTimetable(timetableOfSize(lessons, 3));
        openTimetableWindow->openFreeRooms();
        QVERIFY(madeFreeRoomsWindow->isVisible());
        checkWindow(madeFreeRoomsWindow);
        madeFreeRoomsWindow->close();
        openTimetableWindow->hide();
    }

    void calendarWindow()
    {
        showCalendarWindow();
        CalendarWindow* window = calendarWindowIfMade();
        QVERIFY(window && window->isVisible());
        checkWindow(window);
        window->hide();
    }

    void menuWindow()
    {
        server.publish(u"menu/" + serverFileDate(kToday) + u".ini", QStringLiteral("<h1>Меню</h1><p>Каша, чай</p>"));
        server.useInProgram();
        ::timetableWindow()->showDate(kToday);
        openTimetableWindow->loadMenu();
        QVERIFY(openTimetableWindow->isVisible());
        checkWindow(openTimetableWindow);
        openTimetableWindow->hide();
    }
};

// The screen is set before the application starts: the offscreen platform reads it from a file.
int main(int argc, char** argv)
{
    const QByteArray size = qEnvironmentVariable("ZORVIK_SCREEN", QStringLiteral("1366x768")).toLatin1();
    const QList<QByteArray> wh = size.split('x');
    QTemporaryDir configDir;
    const QString config = configDir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 2;
    file.write("{\"screens\":[{\"name\":\"main\",\"x\":0,\"y\":0,\"width\":" + wh.value(0) + ",\"height\":" +
               wh.value(1) + ",\"logicalDpi\":96,\"dpr\":1}]}");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    if (qEnvironmentVariable("ZORVIK_PALETTE") == u"dark")
        QApplication::setPalette(darkPalette());
    // A desktop with a larger font, as a user with weaker eyes sets it.
    if (const int points = qEnvironmentVariableIntValue("ZORVIK_FONT_POINTS"); points > 0) {
        QFont font = QApplication::font();
        font.setPointSize(points);
        QApplication::setFont(font);
    }
    TestLayout test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_layout.moc"
