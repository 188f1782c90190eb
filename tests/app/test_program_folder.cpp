// Where the program keeps its files: found from the current folder, the executable's folder and
// the per-user data folder, and made from the template only where it belongs.
#include "app/paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Makes the missing parent folders first, because opening a QFile for writing creates the file but
// no folders. An existing file is emptied and rewritten. A failed QVERIFY returns from this helper
// only: the test is marked as failed, but its caller carries on.
void touch(const QString& path, const QByteArray& bytes = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Paths are relative to the folder, so that two different folders can be compared by their
// contents. They are sorted because QDirIterator promises no order. Folders without files do not
// show up in the list.
QStringList filesUnder(const QString& folder)
{
    QStringList files;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}
} // namespace

class TestProgramFolder : public QObject {
    Q_OBJECT
    QTemporaryDir root;
    // Paths below root, set anew by init(). The share path is never handed to the functions under
    // test: they have to find it from bin.
    QString cwd, bin, share, dataHome;

private slots:
    // Qt Test calls this before each test function and each data row, so files left by one row
    // cannot decide the next.
    void init()
    {
        for (QString* folder : {&cwd, &bin, &share, &dataHome})
            folder->clear();
        // This deletes the root folder itself, not just its contents, so it has to be made again
        // before anything is put into it.
        QDir(root.path()).removeRecursively();
        QDir().mkpath(root.path());
        cwd = root.path() + u"/cwd";
        bin = root.path() + u"/usr/bin";
        share = root.path() + u"/usr/share/zorvik";
        dataHome = root.path() + u"/home/.local/share";
        for (const QString& folder : {cwd, bin, dataHome})
            QVERIFY(QDir().mkpath(folder));
        touch(share + u"/data.000", "template");
        touch(share + u"/logo.ico");
        touch(share + u"/sound/2/begin.mp3");
        touch(share + u"/local/spisok.ini");
    }

    void chosenFolder_data()
    {
        QTest::addColumn<QString>("inCwd");
        QTest::addColumn<QString>("besideExecutable");
        QTest::addColumn<bool>("executableFolderWritable");
        QTest::addColumn<QString>("expected");
        QTest::addRow("a school's folder started in") << "data.bcs" << "" << true << "cwd";
        QTest::addRow("a fresh folder with the template only") << "data.000" << "data.000" << true << "cwd";
        QTest::addRow("the program's own folder, started elsewhere") << "" << "data.000" << true << "bin";
        QTest::addRow("a read-only program folder") << "" << "data.000" << false << "own";
        QTest::addRow("installed: nothing beside the executable") << "" << "" << true << "own";
        QTest::addRow("an unrelated folder with other files") << "notes.txt" << "" << true << "own";
    }
    void chosenFolder()
    {
        QFETCH(QString, inCwd);
        QFETCH(QString, besideExecutable);
        QFETCH(bool, executableFolderWritable);
        QFETCH(QString, expected);
        if (!inCwd.isEmpty())
            touch(cwd + u'/' + inCwd);
        if (!besideExecutable.isEmpty())
            touch(bin + u'/' + besideExecutable);
        const QFile::Permissions writable = QFile::permissions(bin);
        // The write permission goes only after the files are in place, since touch() could not
        // create them in a read-only folder.
        if (!executableFolderWritable)
            QFile::setPermissions(bin, QFile::ReadOwner | QFile::ExeOwner);
        if (!executableFolderWritable && QFileInfo(bin).isWritable())
            QSKIP("root writes into a read-only folder");
        const QStringList cwdBefore = filesUnder(cwd);

        const QString found = findProgramFolder(cwd, bin, dataHome);
        // Restored before the first comparison: a failing QCOMPARE leaves the function at once,
        // and the next init() could not empty a folder that is still read-only.
        QFile::setPermissions(bin, writable);

        const QString own = dataHome + u"/zorvik";
        // The rows name the folder by a word because the _data function runs before init() has set
        // the paths. A word other than "cwd" or "bin" stands for the per-user folder.
        QCOMPARE(found, expected == u"cwd" ? cwd : expected == u"bin" ? bin : own);
        // The current folder is never written to when it is not the program folder, nor is any other.
        QCOMPARE(filesUnder(cwd), cwdBefore);
        QCOMPARE(QFileInfo::exists(own), expected == u"own");
    }

    // The per-user folder comes from the installed template, or from a read-only program folder.
    void ownFolderFromTheTemplate()
    {
        const QString own = findProgramFolder(cwd, bin, dataHome);
        // With nothing in cwd or bin the per-user folder is chosen, and all four files of share
        // must arrive, those in subfolders included.
        QCOMPARE(filesUnder(own), filesUnder(share));
        QFile data(own + u"/data.000");
        QVERIFY(data.open(QIODevice::ReadOnly));
        QCOMPARE(data.readAll(), QByteArray("template"));
    }

    // A user's changes stay; what a broken-off first start missed is completed.
    void theTemplateNeverOverwrites()
    {
        const QString own = dataHome + u"/zorvik";
        // The folder starts with two files of its own and without data.000, the sound and the
        // logo, like a first start that stopped halfway.
        touch(own + u"/local/spisok.ini", "mine");
        touch(own + u"/data.bcs", "my settings");
        QCOMPARE(findProgramFolder(cwd, bin, dataHome), own);
        QFile list(own + u"/local/spisok.ini");
        QVERIFY(list.open(QIODevice::ReadOnly));
        QCOMPARE(list.readAll(), QByteArray("mine"));
        QVERIFY(QFileInfo::exists(own + u"/sound/2/begin.mp3"));
        QVERIFY(QFileInfo::exists(own + u"/data.000"));
        // Once made, the folder is the user's: a file the user removed does not come back.
        QVERIFY(QFile::remove(own + u"/logo.ico"));
        findProgramFolder(cwd, bin, dataHome);
        QVERIFY(!QFileInfo::exists(own + u"/logo.ico"));
    }

    // A copied program folder as the template: the program and its settings stay where they are.
    void aUserFolderGetsNoProgramFiles()
    {
        for (const char* file :
             {"zorvik", "libzorvik-sound.so", "libzorvik-sound-decoder.so", "data.bcs", "data.000", "sound/2/begin.mp3"})
            touch(bin + u'/' + QString::fromLatin1(file));
        const QString own = dataHome + u"/zorvik";
        QVERIFY(copyMissingFiles(bin, own));
        // Of the six files in bin only two may arrive. The expected list has to be in sorted
        // order, as filesUnder() returns it.
        QCOMPARE(filesUnder(own), QStringList({QStringLiteral("data.000"), QStringLiteral("sound/2/begin.mp3")}));
    }

    void templateFolder_data()
    {
        QTest::addColumn<bool>("programFilesBesideExecutable");
        QTest::addRow("installed") << false;
        QTest::addRow("a copied program folder") << true;
    }
    void templateFolder()
    {
        QFETCH(bool, programFilesBesideExecutable);
        if (programFilesBesideExecutable)
            touch(bin + u"/data.000");
        // The leading :: is needed, as this test has the same name as the function and would hide
        // it. The share template exists in both rows, so the second one shows that data.000 beside
        // the executable goes first.
        QCOMPARE(::templateFolder(bin), programFilesBesideExecutable ? bin : share);
    }
};

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "test_program_folder.moc"
