/*
 * Pins down small functions with plain values and no settings file: the reading of switch and
 * number cells, the capacity reset by date, the address check and the file name of a path. A slot
 * ending in _data supplies rows, and the slot of the same name runs once for each of them. Today's
 * date is passed in rather than taken from the system clock, so the results do not depend on the
 * day of the run.
 */
#include "app/paths.h"
#include "server/address_check.h"
#include "settings/capacity_reset.h"
#include "settings/settings_cells.h"
#include "ui/short_date.h"

#include <QTest>

#include "support/fetch.h"

class TestSettingsLogic : public QObject {
    Q_OBJECT
private slots:
    void onOffCells_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("on");
        QTest::addRow("1") << "1" << true;
        QTest::addRow("0") << "0" << false;
        QTest::addRow("empty") << "" << false;
        QTest::addRow("word") << "да" << false;
        // The match is exact: nothing is trimmed, so a trailing space makes the cell count as off.
        QTest::addRow("1 and space") << "1 " << false;
    }
    void onOffCells() { QCOMPARE(isOn(FETCH(QString, text)), FETCH(bool, on)); }

    void numericCellsFallBackToTheTemplate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addRow("number") << "55" << 55;
        QTest::addRow("empty") << "" << 75;
        QTest::addRow("junk") << "широко" << 75;
    }
    void numericCellsFallBackToTheTemplate()
    {
        QCOMPARE(cellNumber(FETCH(QString, text), Cells::columnWidth), FETCH(int, value));
    }

    void capacityReset_data()
    {
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<bool>("reset");
        QTest::addColumn<bool>("storeToday");
        // The reset needs more than 60 days. From 15 December 2026, 61 days back is 15 October and
        // resets, while 60 days back is 16 October and does not.
        QTest::addRow("61 days ago") << 61 << true << true;
        QTest::addRow("60 days ago") << 60 << false << false;
        QTest::addRow("yesterday") << 1 << false << false;
        // The negative value turns into a later date below: -5 stores 20 December, which neither
        // resets nor is replaced by today.
        QTest::addRow("in the future") << -5 << false << false;
    }
    void capacityReset()
    {
        const QDate today(2026, 12, 15);
        const QString stored = shortDateText(today.addDays(-FETCH(int, daysAgo)));
        const CapacityReset r = capacityResetFor(stored, today);
        QCOMPARE(r.resetCapacities, FETCH(bool, reset));
        QCOMPARE(r.storeToday, FETCH(bool, storeToday));
    }

    void capacityResetWithoutAStoredDate_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addRow("empty") << "";
        QTest::addRow("junk") << "вчера";
    }
    void capacityResetWithoutAStoredDate()
    {
        const CapacityReset r = capacityResetFor(FETCH(QString, stored), QDate(2026, 12, 15));
        // Without a usable date there is no period to measure, so the capacities stay and today is
        // stored as the start.
        QVERIFY(!r.resetCapacities);
        QVERIFY(r.storeToday);
    }

    void addressCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addRow("plain") << "192.168.1.10" << true;
        QTest::addRow("leading zeros") << "010.001.000.255" << true;
        QTest::addRow("octet above 255") << "192.168.1.256" << false;
        QTest::addRow("three octets") << "192.168.1" << false;
        QTest::addRow("five octets") << "1.2.3.4.5" << false;
        QTest::addRow("trailing dot") << "1.2.3.4." << false;
        QTest::addRow("empty part") << "1..3.4" << false;
        QTest::addRow("sign") << "+1.2.3.4" << false;
        QTest::addRow("apostrophe") << "1.2.3.4'" << false;
        QTest::addRow("empty") << "" << false;
    }
    void addressCheck() { QCOMPARE(isIpv4Address(FETCH(QString, text)), FETCH(bool, valid)); }

    void fileNameOfAPath()
    {
        QCOMPARE(withoutTrailingSlash(QStringLiteral("/school/sound/1/begin/sub/звонок.mp3")), QStringLiteral("звонок.mp3"));
        // Backslashes count as separators too, whatever platform the test runs on.
        QCOMPARE(withoutTrailingSlash(QStringLiteral("C:\\sound\\a.mp3")), QStringLiteral("a.mp3"));
    }
};

// No application object is created, as nothing here needs an event loop or a window.
QTEST_APPLESS_MAIN(TestSettingsLogic)
#include "test_settings_logic.moc"
