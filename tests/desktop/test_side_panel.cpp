#include "bells/bell_engine.h"
#include "messages/message_window.h"
#include "app/window_wiring.h"
#include "desktop/desktop_pictures.h"
#include "side_panel/side_panel.h"
#include "server/server_urls.h"
#include "settings/settings_window.h"
#include "timetable/timetable_window.h"
#include "free_rooms/free_rooms_window.h"
#include "ui/clickable_image.h"
#include "ui/toggle_switch.h"

#include <QApplication>
#include <QCursor>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include "support/settings_fit.h"
#include "support/fake_clock.h"
#include "support/fetch.h"
#include "support/messages.h"
#include "support/running_program.h"
#include "timetable/school_server_thread.h"

namespace {
const QDate kToday(2025, 12, 17);

struct Seen {
    int x1, x2, x3, width;
    bool operator==(const Seen&) const = default;
};

Seen seen() { return {sidePanel->timetableButton->x(), sidePanel->menuButton->x(), sidePanel->settingsButton->x(), sidePanel->width()}; }

QPoint closedPosition()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return {screen.x() - 97, screen.y() + screen.height() / 2 - 170};
}

ClickableImage* button(int number)
{
    return std::array{sidePanel->timetableButton, sidePanel->menuButton, sidePanel->settingsButton}[size_t(number - 1)];
}

// A point on the screen well clear of the panel, open or not.
QPoint awayFromThePanel() { return QGuiApplication::primaryScreen()->geometry().center() + QPoint(200, 0); }

// The mouse moving over a button, as the window system reports it.
void moveMouseOver(QWidget* image)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 50), image->mapToGlobal(QPointF(50, 50)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(image, &move);
}

// Starts the slide out and takes over its ticks.
void startOpeningByHand()
{
    moveMouseOver(sidePanel->timetableButton);
    sidePanel->slideTimer->stop();
}

void ticks(int count)
{
    for (int n = 0; n < count; ++n)
        sidePanel->slideStep();
}

// Found by QCOMPARE through the argument's namespace, so a failure prints the positions.
char* toString(const Seen& s)
{
    return QTest::toString(QStringLiteral("x %1 %2 %3, width %4").arg(s.x1).arg(s.x2).arg(s.x3).arg(s.width));
}
} // namespace

class TestSidePanel : public QObject {
    Q_OBJECT
    FakeClock clock{QDateTime(kToday, QTime(10, 0))};
    SchoolServerThread server;
    RunningProgram program;

    void closeByHand()
    {
        sidePanel->slideBack();
        sidePanel->slideTimer->stop();
        ticks(13);
        QCOMPARE(sidePanel->phase, 0);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.started());
        program.start();
        server.useInProgram();
    }

    void init()
    {
        dismissMessages();
    }

    void createdClosedAtTheLeftEdge()
    {
        QCOMPARE(sidePanel->windowTitle(), QStringLiteral("Информационная панель"));
        QVERIFY(sidePanel->isVisible()); // "Отображать боковую панель" is on in a new program folder
        QCOMPARE(sidePanel->size(), QSize(105, 300));
        QCOMPARE(sidePanel->pos(), closedPosition());
        QCOMPARE(sidePanel->timetableButton->geometry(), QRect(0, 0, 105, 100));
        QCOMPARE(sidePanel->menuButton->geometry(), QRect(0, 100, 105, 100));
        QCOMPARE(sidePanel->settingsButton->geometry(), QRect(0, 200, 105, 100));
        QVERIFY(!sidePanel->timetableButton->pixmap().isNull());
        QVERIFY(sidePanel->timetableButton->pixmap().toImage() != sidePanel->settingsButton->pixmap().toImage());
        QCOMPARE(sidePanel->phase, 0);
        QVERIFY(sidePanel->placementTimer->isActive());
        QVERIFY(!sidePanel->slideTimer->isActive());
        QVERIFY(!sidePanel->closeTimer->isActive());
    }

    // The mouse over the sliver slides the buttons out; a second after they are out, the mouse
    // being elsewhere, they go back by themselves; a new move opens the panel again.
    void opensUnderTheMouseAndClosesByItself()
    {
        QCursor::setPos(awayFromThePanel());
        moveMouseOver(sidePanel->menuButton);
        QCOMPARE(sidePanel->phase, 1);
        QCOMPARE(sidePanel->direction, 1);
        QTRY_COMPARE(sidePanel->phase, 3);
        QCOMPARE(seen(), (Seen{97, 97, 97, 202}));
        QVERIFY(sidePanel->closeTimer->isActive());
        moveMouseOver(sidePanel->menuButton); // changes nothing while open
        QCOMPARE(sidePanel->phase, 3);
        QTRY_COMPARE_WITH_TIMEOUT(sidePanel->phase, 0, 10000);
        QCOMPARE(seen(), (Seen{0, 0, 0, 105}));
        QCOMPARE(sidePanel->pos(), closedPosition());
        QVERIFY(!sidePanel->slideTimer->isActive());
        QVERIFY(!sidePanel->closeTimer->isActive());
        moveMouseOver(sidePanel->settingsButton);
        QCOMPARE(sidePanel->phase, 1);
        QTRY_COMPARE(sidePanel->phase, 3);
        closeByHand();
    }

    // While the mouse is on the open panel it stays out, however long; it goes back a second after
    // the mouse has left.
    void staysOutWhileTheMouseIsOnIt()
    {
        moveMouseOver(sidePanel->timetableButton);
        QTRY_COMPARE(sidePanel->phase, 3);
        QCursor::setPos(sidePanel->menuButton->mapToGlobal(sidePanel->menuButton->rect().center()));
        QTest::qWait(2 * sidePanel->closeTimer->interval() + 300);
        QCOMPARE(sidePanel->phase, 3);
        QCOMPARE(sidePanel->direction, 1);
        QCOMPARE(seen(), (Seen{97, 97, 97, 202}));
        QCursor::setPos(awayFromThePanel());
        QTRY_COMPARE_WITH_TIMEOUT(sidePanel->phase, 0, 10000);
        QCOMPARE(seen(), (Seen{0, 0, 0, 105}));
    }

    // Slid in, the panel shows of each button only the blue edge: no letter of its caption, also
    // where the desktop's font is wider than the program's own.
    void captionsStayHiddenWhileIn_data()
    {
        QTest::addColumn<int>("spacing");
        QTest::addRow("the desktop's font") << 100;
        QTest::addRow("a wide font") << 130;
    }
    void captionsStayHiddenWhileIn()
    {
        const QFont desktop = QApplication::font();
        QFont font = desktop;
        font.setLetterSpacing(QFont::PercentageSpacing, FETCH(int, spacing));
        QApplication::setFont(font);
        // The window stands closedLeft off the screen's edge, the buttons at its left side.
        const int shownFrom = -sidePanel->closedLeft;
        for (const PanelButton button : {PanelButton::Timetable, PanelButton::Menu, PanelButton::Bells}) {
            const QImage picture = panelButtonPicture(button).toImage();
            for (int y = 0; y < picture.height(); ++y)
                for (int x = shownFrom; x < picture.width(); ++x) {
                    const QColor c = picture.pixelColor(x, y);
                    QVERIFY2(c.alpha() == 0 || c.lightness() < 160,
                             qPrintable(QStringLiteral("button %1: a light pixel at %2, %3").arg(int(button)).arg(x).arg(y)));
                }
        }
        QApplication::setFont(desktop);
    }

    // Without a compositor the window takes the buttons' rounded shape, wherever they stand in the
    // slide, so that no black corner shows; with one the transparent corners show the desktop.
    void shapeFollowsTheButtons_data()
    {
        QTest::addColumn<bool>("composited");
        QTest::addRow("no compositor") << false;
        QTest::addRow("compositor") << true;
    }
    void shapeFollowsTheButtons()
    {
        const bool composited = FETCH(bool, composited);
        sidePanel->setComposited(composited);
        for (const int tick : {0, 5, 13}) {
            startOpeningByHand();
            ticks(tick);
            const QRegion shape = sidePanel->mask();
            QCOMPARE(shape.isEmpty(), composited);
            for (int number = 1; number <= 3 && !composited; ++number) {
                const QRect tile = button(number)->geometry();
                QVERIFY(shape.contains(tile.center()));
                QVERIFY(!shape.contains(tile.topLeft()));
                QVERIFY(!shape.contains(tile.bottomRight()));
            }
            ticks(13 - tick);
            closeByHand();
        }
        sidePanel->setComposited(false);
    }

    void slideStepsInTheWindow_data()
    {
        QTest::addColumn<int>("tick");
        QTest::addColumn<Seen>("opening");
        QTest::addColumn<Seen>("closing");
        QTest::addRow("tick 1") << 1 << Seen{20, 0, 0, 125} << Seen{77, 97, 97, 202};
        QTest::addRow("tick 5") << 5 << Seen{100, 20, 0, 205} << Seen{-3, 77, 97, 202};
        QTest::addRow("tick 9") << 9 << Seen{100, 100, 20, 205} << Seen{-3, -3, 77, 182};
        QTest::addRow("tick 12") << 12 << Seen{100, 100, 80, 205} << Seen{-3, -3, 17, 122};
        QTest::addRow("tick 13") << 13 << Seen{97, 97, 97, 202} << Seen{0, 0, 0, 105};
    }
    void slideStepsInTheWindow()
    {
        const int tick = FETCH(int, tick);
        startOpeningByHand();
        ticks(tick);
        QCOMPARE(seen(), FETCH(Seen, opening));
        QCOMPARE(sidePanel->pos(), closedPosition()); // the window widens to the right only
        QCOMPARE(sidePanel->closeTimer->isActive(), tick == 13);
        ticks(13 - tick);
        QCOMPARE(sidePanel->phase, 3);

        sidePanel->slideBack();
        QVERIFY(!sidePanel->closeTimer->isActive());
        QVERIFY(sidePanel->slideTimer->isActive());
        sidePanel->slideTimer->stop();
        ticks(tick);
        QCOMPARE(seen(), FETCH(Seen, closing));
        ticks(13 - tick);
        QCOMPARE(sidePanel->phase, 0);
        QVERIFY(!sidePanel->slideTimer->isActive());
    }

    void timetableAndMenuButtonsInLocalMode_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("open");
        QTest::addRow("timetable, panel open") << 1 << true;
        QTest::addRow("timetable, panel sliding out") << 1 << false;
        QTest::addRow("menu, panel open") << 2 << true;
        QTest::addRow("menu, panel sliding out") << 2 << false;
    }
    void timetableAndMenuButtonsInLocalMode()
    {
        QVERIFY(bellEngine->localSource());
        startOpeningByHand();
        ticks(FETCH(bool, open) ? 13 : 6);
        const Seen before = seen();
        const int phase = sidePanel->phase;
        QTest::mouseClick(button(FETCH(int, button)), Qt::LeftButton);
        QVERIFY(messageWindow->isVisible());
        QCOMPARE(messageWindow->messageText->text(), QStringLiteral("Вы не подключены к серверу"));
        QCOMPARE(messageWindow->errorMark->text(), QStringLiteral("0"));
        QCOMPARE(seen(), before);
        QCOMPARE(sidePanel->phase, phase);
        QCOMPARE(sidePanel->direction, 1);
        QVERIFY(!sidePanel->slideTimer->isActive());
        QVERIFY(!isTimetableWindowOpen());
        if (!FETCH(bool, open))
            ticks(7);
        closeByHand();
    }

    // A click on the settings button while the buttons slide out sends them back from where they
    // are and opens the settings; offscreen there is no tray, so they open in full, as the one way
    // in to everything.
    void settingsButtonWhileOpening()
    {
        freeRoomsWindow()->show();
        startOpeningByHand();
        ticks(3);
        QCOMPARE(seen(), (Seen{60, 0, 0, 165}));
        QTest::mouseClick(sidePanel->settingsButton, Qt::LeftButton);
        QCOMPARE(sidePanel->direction, -1);
        QCOMPARE(sidePanel->phase, 1);
        QVERIFY(sidePanel->slideTimer->isActive());
        QVERIFY(messageWindow->isHidden());
        QVERIFY(madeFreeRoomsWindow->isHidden());
        QVERIFY(settingsWindow()->isVisible());
        QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
        QCOMPARE(settingsWindow()->size(), settingsSizeOnScreen());
        QVERIFY(settingsWindow()->generalArea->isVisibleTo(settingsWindow()));
        QVERIFY(settingsWindow()->exitButton->isVisibleTo(settingsWindow()));
        sidePanel->slideTimer->stop();
        ticks(1);
        QCOMPARE(seen(), (Seen{40, 0, 0, 165}));
        ticks(2);
        QCOMPARE(seen(), (Seen{0, 0, 0, 105}));
        QCOMPARE(sidePanel->phase, 0);
        settingsWindow()->hide();
    }

    void timetableAndMenuButtonsInServerMode_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("title");
        QTest::addRow("timetable") << 1 << "Расписание уроков T";
        QTest::addRow("menu") << 2 << "Меню ";
    }
    void timetableAndMenuButtonsInServerMode()
    {
        settingsWindow()->sourceSwitchReleased(0);
        QVERIFY(!bellEngine->localSource());
        server.publish(u"raspisanie/" + serverFileDate(kToday) + u".ini2",
                       QStringLiteral("rasp||T||1||1||A$||s11$r11$t11$|"));
        server.publish(u"menu/" + serverFileDate(kToday) + u".ini", QStringLiteral("<p>Каша</p>"));
        startOpeningByHand();
        ticks(13);
        QTest::mouseClick(button(FETCH(int, button)), Qt::LeftButton);
        // The panel closes, and goes on closing while the file comes from the server.
        QCOMPARE(sidePanel->direction, -1);
        QVERIFY(messageWindow->isHidden());
        QVERIFY(openTimetableWindow->isVisible());
        QCOMPARE(openTimetableWindow->windowTitle(), FETCH(QString, title));
        sidePanel->slideTimer->stop();
        ticks(13);
        QCOMPARE(sidePanel->phase, 0);
        openTimetableWindow->hide();
        settingsWindow()->sourceSwitchReleased(settingsWindow()->sourceSwitch->width() - 1);
    }

    // Turned off the panel goes at once; turned on again it comes back closed at the left edge.
    void visibilityOption()
    {
        startOpeningByHand();
        ticks(13);
        settingsWindow()->sidePanelBox->setChecked(false);
        QVERIFY(sidePanel->isHidden());
        QCOMPARE(program.cell("set_1", 9), QStringLiteral("0"));
        settingsWindow()->sidePanelBox->setChecked(true);
        QVERIFY(sidePanel->isVisible());
        QCOMPARE(program.cell("set_1", 9), QStringLiteral("1"));
        QCOMPARE(seen(), (Seen{0, 0, 0, 105}));
        QCOMPARE(sidePanel->phase, 0);
        QCOMPARE(sidePanel->pos(), closedPosition());
        QVERIFY(!sidePanel->slideTimer->isActive());
        QVERIFY(!sidePanel->closeTimer->isActive());
        moveMouseOver(sidePanel->timetableButton);
        QCOMPARE(sidePanel->phase, 1);
        sidePanel->slideTimer->stop();
        ticks(13);
        closeByHand();
    }

    // The placement tick brings the closed panel back to its place, and leaves it alone while it
    // slides or is open.
    void placementTick()
    {
        sidePanel->move(300, 20);
        sidePanel->placementTick();
        QCOMPARE(sidePanel->pos(), closedPosition());
        startOpeningByHand();
        sidePanel->slideTimer->start();
        sidePanel->move(300, 20);
        sidePanel->placementTick();
        QCOMPARE(sidePanel->pos(), QPoint(300, 20));
        sidePanel->slideTimer->stop();
        ticks(13);
        QVERIFY(sidePanel->closeTimer->isActive());
        sidePanel->placementTick();
        QCOMPARE(sidePanel->pos(), QPoint(300, 20));
        closeByHand();
        sidePanel->placementTick();
        QCOMPARE(sidePanel->pos(), closedPosition());
    }
};

QTEST_MAIN(TestSidePanel)
#include "test_side_panel.moc"
