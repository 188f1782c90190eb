#include "app/form6.h"
#include "app/shared_state.h"
#include "desktop/form4.h"
#include "server/server_urls.h"
#include "settings/form3.h"
#include "timetable/form2.h"
#include "timetable/form7.h"
#include "ui/clickable_image.h"
#include "ui/toggle_switch.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include "support/screen_fit.h"
#include "support/fake_clock.h"
#include "support/fetch.h"
#include "support/running_program.h"
#include "timetable/school_server_thread.h"

namespace {
const QDate kToday(2025, 12, 17);

struct Seen {
    int x1, x2, x3, width;
    bool operator==(const Seen&) const = default;
};

Seen seen() { return {Form4->sImage1->x(), Form4->sImage2->x(), Form4->sImage3->x(), Form4->width()}; }

QPoint closedPosition()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return {screen.x() - 97, screen.y() + screen.height() / 2 - 170};
}

ClickableImage* button(int number)
{
    return std::array{Form4->sImage1, Form4->sImage2, Form4->sImage3}[size_t(number - 1)];
}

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
    moveMouseOver(Form4->sImage1);
    Form4->Timer1->stop();
}

void ticks(int count)
{
    for (int n = 0; n < count; ++n)
        Form4->Timer1Timer();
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
        Form4->Skrit();
        Form4->Timer1->stop();
        ticks(13);
        QCOMPARE(Form4->mov, 0);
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
        Form6->hide();
        Form6->Label1->clear();
    }

    void createdClosedAtTheLeftEdge()
    {
        QCOMPARE(Form4->windowTitle(), QStringLiteral("Информационная панель"));
        QVERIFY(Form4->isVisible()); // "Отображать боковую панель" is on in a new program folder
        QCOMPARE(Form4->size(), QSize(105, 300));
        QCOMPARE(Form4->pos(), closedPosition());
        QCOMPARE(Form4->sImage1->geometry(), QRect(0, 0, 105, 100));
        QCOMPARE(Form4->sImage2->geometry(), QRect(0, 100, 105, 100));
        QCOMPARE(Form4->sImage3->geometry(), QRect(0, 200, 105, 100));
        QVERIFY(!Form4->sImage1->pixmap().isNull());
        QVERIFY(Form4->sImage1->pixmap().toImage() != Form4->sImage3->pixmap().toImage());
        QCOMPARE(Form4->mov, 0);
        QVERIFY(Form4->Timer3->isActive());
        QVERIFY(!Form4->Timer1->isActive());
        QVERIFY(!Form4->Timer2->isActive());
    }

    // The mouse over the sliver slides the buttons out; a second after they are out they go back
    // by themselves, with the mouse still over them; a new move opens the panel again.
    void opensUnderTheMouseAndClosesByItself()
    {
        moveMouseOver(Form4->sImage2);
        QCOMPARE(Form4->mov, 1);
        QCOMPARE(Form4->dx, 1);
        QTRY_COMPARE(Form4->mov, 3);
        QCOMPARE(seen(), (Seen{97, 97, 97, 202}));
        QVERIFY(Form4->Timer2->isActive());
        moveMouseOver(Form4->sImage2); // changes nothing while open
        QCOMPARE(Form4->mov, 3);
        QTRY_COMPARE_WITH_TIMEOUT(Form4->mov, 0, 10000);
        QCOMPARE(seen(), (Seen{0, 0, 0, 105}));
        QCOMPARE(Form4->pos(), closedPosition());
        QVERIFY(!Form4->Timer1->isActive());
        QVERIFY(!Form4->Timer2->isActive());
        moveMouseOver(Form4->sImage3);
        QCOMPARE(Form4->mov, 1);
        QTRY_COMPARE(Form4->mov, 3);
        closeByHand();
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
        QCOMPARE(Form4->pos(), closedPosition()); // the window widens to the right only
        QCOMPARE(Form4->Timer2->isActive(), tick == 13);
        ticks(13 - tick);
        QCOMPARE(Form4->mov, 3);

        Form4->Skrit();
        QVERIFY(!Form4->Timer2->isActive());
        QVERIFY(Form4->Timer1->isActive());
        Form4->Timer1->stop();
        ticks(tick);
        QCOMPARE(seen(), FETCH(Seen, closing));
        ticks(13 - tick);
        QCOMPARE(Form4->mov, 0);
        QVERIFY(!Form4->Timer1->isActive());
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
        QCOMPARE(Switch, 1);
        startOpeningByHand();
        ticks(FETCH(bool, open) ? 13 : 6);
        const Seen before = seen();
        const int phase = Form4->mov;
        QTest::mouseClick(button(FETCH(int, button)), Qt::LeftButton);
        QVERIFY(Form6->isVisible());
        QCOMPARE(Form6->Label1->text(), QStringLiteral("Вы не подключены к серверу"));
        QCOMPARE(Form6->LabError->text(), QStringLiteral("0"));
        QCOMPARE(seen(), before);
        QCOMPARE(Form4->mov, phase);
        QCOMPARE(Form4->dx, 1);
        QVERIFY(!Form4->Timer1->isActive());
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
        QTest::mouseClick(Form4->sImage3, Qt::LeftButton);
        QCOMPARE(Form4->dx, -1);
        QCOMPARE(Form4->mov, 1);
        QVERIFY(Form4->Timer1->isActive());
        QVERIFY(Form6->isHidden());
        QVERIFY(Form7->isHidden());
        QVERIFY(Form3->isVisible());
        QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
        QCOMPARE(Form3->size(), sizeOnScreen(Form3, QSize(930, 740)));
        QVERIFY(Form3->sGroupBox2->isVisibleTo(Form3));
        QVERIFY(Form3->ButtonExit->isVisibleTo(Form3));
        Form4->Timer1->stop();
        ticks(1);
        QCOMPARE(seen(), (Seen{40, 0, 0, 165}));
        ticks(2);
        QCOMPARE(seen(), (Seen{0, 0, 0, 105}));
        QCOMPARE(Form4->mov, 0);
        Form3->hide();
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
        Form3->Rectangle21MouseUp(0);
        QCOMPARE(Switch, 0);
        server.publish(u"raspisanie/" + serverFileDate(kToday) + u".ini2",
                       QStringLiteral("rasp||T||1||1||A$||s11$r11$t11$|"));
        server.publish(u"menu/" + serverFileDate(kToday) + u".ini", QStringLiteral("<p>Каша</p>"));
        startOpeningByHand();
        ticks(13);
        QTest::mouseClick(button(FETCH(int, button)), Qt::LeftButton);
        // The panel closes, and goes on closing while the file comes from the server.
        QCOMPARE(Form4->dx, -1);
        QVERIFY(Form6->isHidden());
        QVERIFY(Form2->isVisible());
        QCOMPARE(Form2->windowTitle(), FETCH(QString, title));
        Form4->Timer1->stop();
        ticks(13);
        QCOMPARE(Form4->mov, 0);
        Form2->hide();
        Form3->Rectangle21MouseUp(Form3->Rectangle21->width() - 1);
    }

    // Turned off the panel goes at once; turned on again it comes back closed at the left edge.
    void visibilityOption()
    {
        startOpeningByHand();
        ticks(13);
        Form3->sCheckBox1->setChecked(false);
        QVERIFY(Form4->isHidden());
        QCOMPARE(program.cell("set_1", 9), QStringLiteral("0"));
        Form3->sCheckBox1->setChecked(true);
        QVERIFY(Form4->isVisible());
        QCOMPARE(program.cell("set_1", 9), QStringLiteral("1"));
        QCOMPARE(seen(), (Seen{0, 0, 0, 105}));
        QCOMPARE(Form4->mov, 0);
        QCOMPARE(Form4->pos(), closedPosition());
        QVERIFY(!Form4->Timer1->isActive());
        QVERIFY(!Form4->Timer2->isActive());
        moveMouseOver(Form4->sImage1);
        QCOMPARE(Form4->mov, 1);
        Form4->Timer1->stop();
        ticks(13);
        closeByHand();
    }

    // The placement tick brings the closed panel back to its place, and leaves it alone while it
    // slides or is open.
    void placementTick()
    {
        Form4->move(300, 20);
        Form4->Timer3Timer();
        QCOMPARE(Form4->pos(), closedPosition());
        startOpeningByHand();
        Form4->Timer1->start();
        Form4->move(300, 20);
        Form4->Timer3Timer();
        QCOMPARE(Form4->pos(), QPoint(300, 20));
        Form4->Timer1->stop();
        ticks(13);
        QVERIFY(Form4->Timer2->isActive());
        Form4->Timer3Timer();
        QCOMPARE(Form4->pos(), QPoint(300, 20));
        closeByHand();
        Form4->Timer3Timer();
        QCOMPARE(Form4->pos(), closedPosition());
    }
};

QTEST_MAIN(TestSidePanel)
#include "test_side_panel.moc"
