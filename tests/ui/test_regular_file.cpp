/*
 * Builds one temporary folder holding a file, links, a FIFO and a subfolder, and checks which of
 * them readRegularFile reads. The entries are made once, before the tests, so the names in the
 * table must match those made there, except the one meant to be missing.
 */
#include "ui/regular_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include "support/fetch.h"

// Only regular files are read: a FIFO would hold the reader until some writer came, a device
// might never end.
class TestRegularFile : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

private slots:
    void initTestCase()
    {
        QFile file(path("plain.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("8:30\r\n");
        file.close();
        QVERIFY(QFile::link(path("plain.ini"), path("link to plain.ini")));
        // Nobody opens this FIFO for writing, so a reader that simply opened it would hang the
        // test instead of failing it.
        QVERIFY(::mkfifo(QFile::encodeName(path("fifo.ini")).constData(), 0600) == 0);
        QVERIFY(QFile::link(path("fifo.ini"), path("link to fifo.ini")));
        // It never ends, so a reader that skipped the type check would come back with 1024 bytes.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path("device.ini")));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.ini")));
    }

    void onlyRegularFilesAreRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("read");
        QTest::addRow("regular file") << "plain.ini" << true;
        QTest::addRow("link to a regular file") << "link to plain.ini" << true;
        QTest::addRow("FIFO") << "fifo.ini" << false;
        QTest::addRow("link to a FIFO") << "link to fifo.ini" << false;
        QTest::addRow("device") << "device.ini" << false;
        QTest::addRow("folder") << "folder.ini" << false;
        QTest::addRow("missing") << "missing.ini" << false;
    }
    void onlyRegularFilesAreRead()
    {
        const std::optional<QByteArray> bytes = readRegularFile(dir.filePath(FETCH(QString, name)), 1024);
        QCOMPARE(bytes.has_value(), FETCH(bool, read));
        if (bytes)
            QCOMPARE(*bytes, QByteArray("8:30\r\n"));
    }

    // The file holds six bytes, so a limit of 3 cuts it to "8:3": a longer file is shortened, not
    // refused.
    void readingStopsAtTheLimit() { QCOMPARE(readRegularFile(path("plain.ini"), 3), QByteArray("8:3")); }
};

QTEST_APPLESS_MAIN(TestRegularFile)
#include "test_regular_file.moc"
