// The bells keep their own time: while the windows' thread is kept busy across a bell, the bell
// still starts at its second and the journal says so; the strip is right again once the windows
// are free.
#include "bells/bell_engine.h"
#include "app/window_wiring.h"
#include "status_strip/status_strip.h"
#include "settings/settings_window.h"
#include "ui/code_page.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QRadioButton>
#include <QDir>
#include <QTest>
#include <QThread>

#include "support/bell_thread.h"
#include "support/fake_clock.h"
#include "support/fake_media_player.h"
#include "support/running_program.h"

namespace {
// A lesson at 9:00 every day: its bell is the one the windows' work would have held up.
const QDateTime kBell(QDate(2026, 12, 14), QTime(9, 0));

// Whatever keeps the windows' thread from its events: a page laid out, a timetable loaded.
void keepTheWindowsBusy(int ms, bool computing)
{
    QElapsedTimer busy;
    busy.start();
    volatile quint64 sum = 0;
    while (busy.elapsed() < ms) {
        if (computing)
            for (int i = 0; i < 100000; ++i)
                sum = sum + quint64(i);
        else
            QThread::msleep(20);
    }
}
} // namespace

class TestBusyWindows : public QObject {
    Q_OBJECT
    RunningClock clock;
    RunningProgram program;

    QString journal() const { return decodeLocalText(program.folder.read(QStringLiteral("journal/2026-12-14.txt"))); }
    QString journalLineAt(const QTime& t) const
    {
        const QString stamp = t.toString(QStringLiteral("HH:mm:ss"));
        for (const QString& line : journal().split(u'\n', Qt::SkipEmptyParts))
            if (line.startsWith(stamp))
                return line;
        return {};
    }

private slots:
    void initTestCase()
    {
        useFakeMediaPlayers();
        program.folder.write(QStringLiteral("sound/2/begin.mp3"), "ID3");
        program.writeList({QStringLiteral("Обычный")});
        program.folder.write(QStringLiteral("local/Обычный.ini"),
                             schemeFile({sameEveryDay(QStringLiteral("9:00:9:45:45: :"))}));
        clock.set(kBell.addSecs(-600));
        program.start();
        settingsWindow()->announcementsBox->setChecked(true); // announcements
        settingsWindow()->bellButton->click();      // the bell sound
        QTRY_VERIFY(statusStrip->statusText->text().contains(u"Уроки начнутся"));
        QVERIFY(bellsTick());
    }

    void aBellRingsAtItsSecondWhileTheWindowsAreBusy_data()
    {
        QTest::addColumn<bool>("computing");
        QTest::addRow("a handler that waits") << false;
        QTest::addRow("a handler that computes") << true;
    }
    void aBellRingsAtItsSecondWhileTheWindowsAreBusy()
    {
        QFETCH(bool, computing);
        auto* player = fake(bellEngine->announcementPlayer);
        onBellThread([player] {
            player->started.clear();
            player->startedAt.clear();
            return 0;
        });
        // Two seconds before the bell the windows' thread gets busy for five seconds.
        clock.set(kBell.addSecs(-2));
        const QDateTime busyFrom = clock.now();
        keepTheWindowsBusy(5000, computing);
        const QDateTime busyUntil = clock.now();
        QVERIFY(busyFrom < kBell && busyUntil > kBell.addSecs(2));

        const QList<QDateTime> startedAt = onBellThread([player] { return player->startedAt; });
        QVERIFY2(startedAt.size() == 1, qPrintable(journal()));
        const qint64 lateMs = kBell.msecsTo(startedAt[0]);
        QVERIFY2(lateMs >= 0 && lateMs < 1000, qPrintable(QString::number(lateMs)));
        const QString line = journalLineAt(kBell.time());
        QVERIFY2(line.contains(u": прозвенел в 09:00:00, файл "), qPrintable(line));
        // The windows catch up as soon as they are free.
        QTRY_VERIFY(statusStrip->statusText->text().contains(u"Идет 1 урок"));

        // Back before the lesson for the next row, its status taken over without a bell, on a day
        // whose journal is empty again: a bell the journal holds never rings twice a day.
        clock.set(kBell.addSecs(-600));
        QDir(program.folder.path(u"journal")).removeRecursively();
        bellEngine->putSchemeInForce(QStringLiteral("Обычный"));
        QTRY_VERIFY(statusStrip->statusText->text().contains(u"Уроки начнутся"));
    }
};

QTEST_MAIN(TestBusyWindows)
#include "test_busy_windows.moc"
