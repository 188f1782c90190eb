/*
 * Checks how ProgramSettings turns the text cells of the settings file into bounded numbers,
 * switches and server details. The static helpers go round it through a SettingsStore of their
 * own, so a test can plant raw text before load and look at the file after a change. Each test
 * builds its own ProgramFolder, so no settings pass from one to the next. Within a test the order
 * matters: cells are planted first, then load reads them.
 */
#include "settings/program_settings.h"
#include "settings/settings_store.h"

#include <QSignalSpy>
#include <QTest>

#include "support/fetch.h"
#include "support/program_folder.h"

// The program's options as one value: what a start reads from the settings file, and a change
// written back and announced.
class TestProgramSettings : public QObject {
    Q_OBJECT

    static void store(const ProgramFolder& folder, SettingCell cell, const QString& text)
    {
        // The file has to exist with its rows first, because a write changes an existing row and
        // adds none.
        SettingsStore::provision(folder.path(u"data.bcs"), folder.path(u"data.000"));
        SettingsStore(folder.path(u"data.bcs"))
            .write(QStringLiteral("Setting"), QString::fromLatin1(cell.column), text, QString::number(cell.id));
    }
    static QString stored(const ProgramFolder& folder, SettingCell cell)
    {
        return SettingsStore(folder.path(u"data.bcs"))
            .read(QString::fromLatin1(cell.column), QStringLiteral("Setting"), QString::number(cell.id));
    }

private slots:
    void numbersKeepToTheirCells_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        const int volume = cellIndex(Cells::announcementVolume);
        const int width = cellIndex(Cells::columnWidth);
        QTest::addRow("volume as stored") << volume << "45" << 45;
        // A number past a bound moves to that bound, so 130 gives 100 and -5 in the floor row
        // gives 0, while text that is no number gives the template's value instead.
        QTest::addRow("volume above its bounds") << volume << "130" << 100;
        QTest::addRow("volume junk: the template's") << volume << "громко" << 80;
        QTest::addRow("floor below its bounds") << cellIndex(Cells::volumeFloor) << "-5" << 0;
        QTest::addRow("column width below its bounds") << width << "20" << 55;
        QTest::addRow("column width empty: the template's") << width << "" << 75;
        QTest::addRow("capacity without bounds") << cellIndex(Cells::classCapacity) << "40" << 40;
    }
    void numbersKeepToTheirCells()
    {
        ProgramFolder folder;
        const SettingCell cell = cellAt(FETCH(int, cell));
        store(folder, cell, FETCH(QString, text));
        ProgramSettings settings(folder.path());
        settings.load();
        // The stored text stays readable as it was, so the row with 130 gives the text 130 here
        // and the number 100 below.
        QCOMPARE(settings.text(cell), FETCH(QString, text));
        QCOMPARE(settings.number(cell), FETCH(int, number));
    }

    void aChangeIsStoredAndAnnounced()
    {
        ProgramFolder folder;
        ProgramSettings settings(folder.path());
        settings.load();
        // The spy is attached after load, so it counts just the signals of the change itself.
        QSignalSpy changes(&settings, &ProgramSettings::changed);
        QVERIFY(settings.setOn(Cells::breakMusic, true));
        QCOMPARE(changes.count(), 1);
        QVERIFY(changes[0][0].value<SettingCell>() == Cells::breakMusic);
        QVERIFY(settings.isOn(Cells::breakMusic));
        QCOMPARE(stored(folder, Cells::breakMusic), QStringLiteral("1"));

        ProgramSettings next(folder.path()); // the next start
        next.load();
        QVERIFY(next.isOn(Cells::breakMusic));
    }

    void serverAddressAndPortOnlyWhenTheyAreSome()
    {
        ProgramFolder folder;
        // 300 is above the octet limit of 255 and -1 is no port, so both getters give empty text
        // until usable values are set.
        store(folder, Cells::serverAddress, QStringLiteral("10.0.0.300"));
        store(folder, Cells::serverPort, QStringLiteral("-1"));
        ProgramSettings settings(folder.path());
        settings.load();
        QCOMPARE(settings.serverAddress(), QString());
        QCOMPARE(settings.serverPort(), QString());
        settings.set(Cells::serverAddress, QStringLiteral("10.0.0.30"));
        settings.set(Cells::serverPort, QStringLiteral("8080"));
        QCOMPARE(settings.serverAddress(), QStringLiteral("10.0.0.30"));
        QCOMPARE(settings.serverPort(), QStringLiteral("8080"));
    }
};

QTEST_MAIN(TestProgramSettings)
#include "test_program_settings.moc"
