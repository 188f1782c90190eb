/*
 * Checks SettingsStore against real files in a temporary directory, from the first copy of the
 * template to locked and damaged files. The usual path is provision, which makes or completes the
 * live file, then a store opened on it, then read and write. A failed read gives empty text, or
 * the template's value if the store was given a template and the file is locked. A write returns
 * an optional error, so a negated write in a check means success.
 */
#include "settings/settings_store.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "support/fetch.h"
#include "support/settings_lock.h"

class TestSettingsStore : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString live() const { return dir.path() + u"/data.bcs"; }
    QString templ() const { return dir.path() + u"/data.000"; }

private slots:
    // Runs before every test and every data row. The directory is shared by the whole class and
    // QFile::copy does not overwrite, so both files have to go before the fresh template is copied
    // in.
    void init()
    {
        QFile::remove(live());
        QFile::remove(templ());
        QVERIFY(QFile::copy(QStringLiteral(ZORVIK_TEMPLATE_DB), templ()));
    }

    void firstStartCopiesTheTemplate()
    {
        SettingsStore::provision(live(), templ());
        SettingsStore store(live());
        QCOMPARE(store.read(QStringLiteral("set_2"), QStringLiteral("Setting"), QStringLiteral("1")),
                 QStringLiteral("80"));
        QCOMPARE(store.read(QStringLiteral("set_3"), QStringLiteral("Setting"), QStringLiteral("6")),
                 QStringLiteral("75"));
    }

    void existingLiveFileIsNeverReplaced()
    {
        QFile f(live());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("mine");
        f.close();
        SettingsStore::provision(live(), templ());
        QFile again(live());
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), QByteArray("mine"));
    }

    void neitherFileReadsEmptyAndCreatesNothing()
    {
        QFile::remove(templ());
        SettingsStore::provision(live(), templ());
        SettingsStore store(live());
        QCOMPARE(store.read(QStringLiteral("set_1"), QStringLiteral("Setting"), QStringLiteral("5")), QString());
        // The returned error is what is checked here: with no file to write to, the write has to
        // report a failure.
        QVERIFY(store.write(QStringLiteral("Setting"), QStringLiteral("set_1"), QStringLiteral("1"),
                            QStringLiteral("5")));
        // SQLite creates a missing file when it opens one in its default mode, so neither the read
        // nor the write may open the path that way.
        QVERIFY(!QFile::exists(live()));
    }

    void readsThatFailGiveEmptyText_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("id");
        QTest::addRow("no such row") << "set_1" << "42";
        QTest::addRow("id not a number") << "set_1" << "x";
        QTest::addRow("no such column") << "set_9" << "1";
        // The quote would end a quoted column name and the dashes would comment out the rest of
        // the statement, so pasted in as it stands this text would read the column.
        QTest::addRow("column that is no identifier") << "set_1\" FROM Setting --" << "1";
    }
    void readsThatFailGiveEmptyText()
    {
        SettingsStore::provision(live(), templ());
        SettingsStore store(live());
        QCOMPARE(store.read(FETCH(QString, column), QStringLiteral("Setting"), FETCH(QString, id)), QString());
    }

    // Table and column names are pasted into statements: only plain ASCII names get that far.
    void namesThatAreNoIdentifiersAreRefused_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("refused");
        QTest::addRow("a known name") << "Setting" << "set_1" << false;
        // Unknown but well formed names pass the name check; whatever the database then answers is
        // not the refusal text compared below.
        QTest::addRow("an unknown name of one letter") << "Setting" << "x" << false;
        QTest::addRow("an unknown name starting with an underscore") << "Setting" << "_9" << false;
        QTest::addRow("starting with a digit") << "Setting" << "1set" << true;
        QTest::addRow("empty") << "Setting" << "" << true;
        QTest::addRow("a dash inside") << "Setting" << "set-1" << true;
        QTest::addRow("letters of another script") << "Setting" << "настройка" << true;
        // In many pattern engines a closing $ also matches before a final line end, so a name
        // check written that way would accept this one.
        QTest::addRow("a line end after it") << "Setting" << "set_1\n" << true;
        QTest::addRow("a table with a space") << "Setting x" << "set_1" << true;
    }
    void namesThatAreNoIdentifiersAreRefused()
    {
        SettingsStore::provision(live(), templ());
        SettingsStore store(live());
        const auto error = store.write(FETCH(QString, table), FETCH(QString, column), QStringLiteral("1"),
                                       QStringLiteral("3"));
        // Comparing with the exact refusal text tells it from other errors. An empty optional
        // equals no text, so a successful write counts as not refused.
        QCOMPARE(error == QStringLiteral("неверное имя настройки"), FETCH(bool, refused));
    }

    void valuesAreStoredExactly_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addRow("apostrophe") << "10.0.0.1'";
        QTest::addRow("quotes and semicolon") << "\"; DROP TABLE Setting; --";
        QTest::addRow("Cyrillic") << "Школа №5";
    }
    void valuesAreStoredExactly()
    {
        SettingsStore::provision(live(), templ());
        SettingsStore store(live());
        QFETCH(QString, value);
        QVERIFY(!store.write(QStringLiteral("Setting"), QStringLiteral("set_1"), value, QStringLiteral("3")));
        // A second store reads the value from the file rather than from anything the first may
        // keep in memory.
        SettingsStore reopened(live());
        QCOMPARE(reopened.read(QStringLiteral("set_1"), QStringLiteral("Setting"), QStringLiteral("3")), value);
        // The neighbouring row still has the template's -1, so the write did not spill into it.
        QCOMPARE(reopened.read(QStringLiteral("set_1"), QStringLiteral("Setting"), QStringLiteral("4")),
                 QStringLiteral("-1"));
    }

    // A file from before an option existed gets the option's row with the template's value; what
    // the school changed stays.
    void anOlderFileGetsTheNewRowsAndKeepsItsValues()
    {
        QVERIFY(QFile::copy(templ(), live()));
        {
            // The inner block ends the connection and query objects before removeDatabase, which
            // warns when handles are still in use.
            auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("older"));
            db.setDatabaseName(live());
            QVERIFY(db.open());
            QSqlQuery query(db);
            // The file now lacks row 10 and, after the next statement, holds 33 instead of the
            // template's 80, so one provision has to add the row and leave the value.
            QVERIFY(query.exec(QStringLiteral("DELETE FROM Setting WHERE id = 10")));
            QVERIFY(query.exec(QStringLiteral("UPDATE Setting SET set_2 = '33' WHERE id = 1")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("older"));
        SettingsStore::provision(live(), templ());
        SettingsStore store(live());
        QCOMPARE(store.read(QStringLiteral("set_1"), QStringLiteral("Setting"), QStringLiteral("10")),
                 QStringLiteral("1"));
        QCOMPARE(store.read(QStringLiteral("set_2"), QStringLiteral("Setting"), QStringLiteral("1")),
                 QStringLiteral("33"));
    }

    void writingAMissingRowChangesNothing()
    {
        SettingsStore::provision(live(), templ());
        SettingsStore store(live());
        // An update that matches no row is no error in SQL, so the write reports success, and the
        // read shows that no row 99 was made.
        QVERIFY(!store.write(QStringLiteral("Setting"), QStringLiteral("set_1"), QStringLiteral("x"),
                             QStringLiteral("99")));
        QCOMPARE(store.read(QStringLiteral("set_1"), QStringLiteral("Setting"), QStringLiteral("99")), QString());
    }

    void failedWritesAreReportedAndKeepTheOldValue()
    {
        SettingsStore::provision(live(), templ());
        SettingsStore store(live());
        // Another program holds the file locked for writing.
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(live());
            QVERIFY(other.open());
            QSqlQuery lock(other);
            // An exclusive transaction keeps other connections from writing until it ends, so the
            // store's write has to come between it and the ROLLBACK.
            QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            const auto error = store.write(QStringLiteral("Setting"), QStringLiteral("set_2"),
                                           QStringLiteral("10"), QStringLiteral("1"));
            QVERIFY(error.has_value());
            QVERIFY(!error->isEmpty());
            QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        QCOMPARE(store.read(QStringLiteral("set_2"), QStringLiteral("Setting"), QStringLiteral("1")),
                 QStringLiteral("80"));
    }

    // Another program holds the file locked when the options are read: a short lock is waited
    // for; a long one gives the template's values at once, until the file is free again.
    void lockedFileAtRead_data()
    {
        QTest::addColumn<int>("holdMs"); // -1: until released
        QTest::addColumn<QString>("whileLocked");
        QTest::addRow("no lock") << 0 << "10";
        // A lock of 1000 ms still yields the stored 10, so the store's wait has to last longer
        // than a second.
        QTest::addRow("released within the wait") << 1000 << "10";
        QTest::addRow("held beyond the wait") << -1 << "80";
    }
    void lockedFileAtRead()
    {
        const int holdMs = FETCH(int, holdMs);
        const auto volume = [](SettingsStore& store) {
            return store.read(QStringLiteral("set_2"), QStringLiteral("Setting"), QStringLiteral("1"));
        };
        SettingsStore::provision(live(), templ());
        SettingsStore store(live(), templ());
        // Stored 10 against the template's 80 makes each later read show which file it came from.
        QVERIFY(!store.write(QStringLiteral("Setting"), QStringLiteral("set_2"), QStringLiteral("10"),
                             QStringLiteral("1")));
        std::optional<SettingsLock> lock;
        if (holdMs != 0) {
            lock.emplace(live(), holdMs);
            QVERIFY(lock->taken());
        }
        QTEST(volume(store), "whileLocked");
        const bool held = holdMs < 0;
        QCOMPARE(store.isLocked(), held);
        QCOMPARE(volume(store), FETCH(QString, whileLocked)); // the next read alike
        // tryAgain tells whether the stored values are in use: false while the lock holds, true
        // where the store never left them.
        QCOMPARE(store.tryAgain(), !held);
        lock.reset();
        QVERIFY(store.tryAgain());
        QVERIFY(!store.isLocked());
        QCOMPARE(volume(store), QStringLiteral("10"));
    }

    // Once the template stood in for a locked file, a write could put its values over the stored
    // ones: nothing is written until the stored values are read again, also after the lock went.
    void nothingIsWrittenWhileTheStoredValuesAreNotRead()
    {
        // A store opened without a template reads the live file itself, whatever state the tested
        // store is in.
        const auto storedVolume = [this] {
            return SettingsStore(live()).read(QStringLiteral("set_2"), QStringLiteral("Setting"), QStringLiteral("1"));
        };
        const auto writeVolume = [](SettingsStore& store, const QString& value) {
            return store.write(QStringLiteral("Setting"), QStringLiteral("set_2"), value, QStringLiteral("1"));
        };
        SettingsStore::provision(live(), templ());
        SettingsStore store(live(), templ());
        QVERIFY(!writeVolume(store, QStringLiteral("10")));
        {
            SettingsLock lock(live());
            QVERIFY(lock.taken());
            // This read under the lock is what moves the store to the template's values, and so
            // makes it refuse the write further down.
            QCOMPARE(store.read(QStringLiteral("set_2"), QStringLiteral("Setting"), QStringLiteral("1")),
                     QStringLiteral("80"));
        }
        // The lock is gone by now, yet an error is still due. Had the write gone through, the
        // template's 80 would have replaced the stored 10.
        QVERIFY(writeVolume(store, QStringLiteral("80")));
        QCOMPARE(storedVolume(), QStringLiteral("10"));
        // tryAgain reads the live file again, and from then on writes are accepted.
        QVERIFY(store.tryAgain());
        QVERIFY(!writeVolume(store, QStringLiteral("30")));
        QCOMPARE(storedVolume(), QStringLiteral("30"));
    }

    void damagedFileReadsEmptyAndRefusesWrites()
    {
        QFile f(live());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // An SQLite file starts with a fixed header, which 4096 letters x do not match, so the
        // file exists but fails as a database.
        f.write(QByteArray(4096, 'x'));
        f.close();
        SettingsStore store(live());
        QCOMPARE(store.read(QStringLiteral("set_2"), QStringLiteral("Setting"), QStringLiteral("1")), QString());
        QVERIFY(store.write(QStringLiteral("Setting"), QStringLiteral("set_2"), QStringLiteral("1"),
                            QStringLiteral("1")));
    }
};

// Qt's SQL drivers need an application object, but no window is involved.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "test_settings_store.moc"
