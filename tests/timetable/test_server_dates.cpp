// The timetable and the menu are asked for by the school's file names, ДД.ММ.ГГГГ, whatever the
// locale this computer runs in. The test runs once per locale (see tests/CMakeLists.txt): the
// locale is read once, when the program starts.
#include "app/window_wiring.h"
#include "timetable/timetable_window.h"

#include <QApplication>
#include <QDateEdit>
#include <QTest>

#include "school_server_thread.h"
#include "support/fake_clock.h"
#include "support/program_folder.h"

namespace {
const QDate kToday(2026, 12, 16);
} // namespace

class TestServerDates : public QObject {
    Q_OBJECT
    QTemporaryDir runtime;
    ProgramFolder folder;
    FakeClock clock{QDateTime(kToday, QTime(10, 0))};
    SchoolServerThread server;

private slots:
    void initTestCase()
    {
        QVERIFY(server.started());
        server.startProgram(runtime);
        timetableWindow();
    }

    void requestedByTheSchoolsName_data()
    {
        QTest::addColumn<bool>("menu");
        QTest::addColumn<QByteArray>("requestLine");
        QTest::addRow("timetable") << false << QByteArray("GET /raspisanie/16.12.2026.ini2 HTTP/1.1");
        QTest::addRow("menu") << true << QByteArray("GET /menu/16.12.2026.ini HTTP/1.1");
    }
    void requestedByTheSchoolsName()
    {
        QFETCH(bool, menu);
        QFETCH(QByteArray, requestLine);
        openTimetableWindow->showDate(kToday);
        menu ? openTimetableWindow->loadMenu() : openTimetableWindow->loadTimetable();
        QCOMPARE(server.requestLines().last(), requestLine);
        openTimetableWindow->hide();
    }
};

QTEST_MAIN(TestServerDates)
#include "test_server_dates.moc"
