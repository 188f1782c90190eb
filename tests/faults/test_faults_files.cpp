// The program meeting a damaged settings file, a read-only folder, a full disk and a kill in the
// middle of a save: it stays up, says what went wrong where the user must act, and every scheme,
// the list and every setting stay as they were.
#include "settings/settings_store.h"
#include "ui/clock_sync.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTest>
#include <unistd.h>

#include "program_run.h"

namespace {
const QString kSettingsMessage = QStringLiteral("Не удалось сохранить настройку в файл data.bcs:");

bool run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A mount over the program folder that goes again with the object. Only root may mount.
class FolderMount {
  public:
    FolderMount(const QString& folder, const QString& kind) : folder_(folder)
    {
        if (geteuid() != 0)
            return;
        if (kind == u"read-only")
            mounted_ = run(QStringLiteral("mount"), {QStringLiteral("--bind"), folder, folder}) &&
                       (run(QStringLiteral("mount"),
                            {QStringLiteral("-o"), QStringLiteral("remount,bind,ro"), folder}) ||
                        !unmount());
        else
            mounted_ = mountSmallDisk();
    }
    ~FolderMount()
    {
        if (mounted_)
            unmount();
    }
    bool mounted() const { return mounted_; }

  private:
    // A 64 KiB disk holding what the folder held, then filled to the last byte.
    bool mountSmallDisk()
    {
        QTemporaryDir copy;
        if (!run(QStringLiteral("cp"), {QStringLiteral("-a"), folder_ + u"/.", copy.path()}) ||
            !run(QStringLiteral("mount"),
                 {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                  QStringLiteral("size=64k"), QStringLiteral("tmpfs"), folder_}))
            return false;
        if (!run(QStringLiteral("cp"), {QStringLiteral("-a"), copy.path() + u"/.", folder_}))
            return !unmount();
        QFile filler(folder_ + u"/filler");
        filler.open(QIODevice::WriteOnly);
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        return true;
    }
    bool unmount() { return run(QStringLiteral("umount"), {folder_}); }

    QString folder_;
    bool mounted_ = false;
};

struct StoredCell {
    const char* column;
    int id;
    QString value;
};

QString cell(const QString& database, const char* column, int id)
{
    return SettingsStore(database).read(QString::fromLatin1(column), QStringLiteral("Setting"),
                                        QString::number(id));
}
} // namespace

class TestFaultsFiles : public QObject {
    Q_OBJECT

  private slots:
    void damagedSettingsFile_data()
    {
        QTest::addColumn<int>("keepBytes");
        QTest::addColumn<QByteArray>("replacement");
        QTest::addRow("truncated") << 1500 << QByteArray();
        QTest::addRow("empty") << 0 << QByteArray();
        QTest::addRow("not a database") << 0 << QByteArray("Это не база данных.\r\n").repeated(200);
    }

    // The settings file is the user's to restore: the program says so and leaves it alone.
    void damagedSettingsFile()
    {
        QFETCH(int, keepBytes);
        QFETCH(QByteArray, replacement);
        ProgramRun run;
        const QByteArray damaged = run.read(QStringLiteral("data.000")).left(keepBytes) + replacement;
        run.write(QStringLiteral("data.bcs"), damaged);

        const ProbeResult seen = run.probe(QStringLiteral("start"));
        QVERIFY(!seen.crashed);
        QCOMPARE(seen.kind, QStringLiteral("0"));
        QVERIFY2(seen.told(kSettingsMessage), qPrintable(seen.messages.join(u" | ")));
        QCOMPARE(run.read(QStringLiteral("data.bcs")), damaged);
        QCOMPARE(run.read(QStringLiteral("local/spisok.ini")),
                 ProgramRun::listBytes(QStringLiteral("Обычный")));
        QCOMPARE(run.read(QStringLiteral("local/Обычный.ini")), ProgramRun::schemeBytes());
    }

    // Another process holds the settings file locked for writing through the whole start, and the
    // user changes a setting: the user is told that the file is locked and that the change was not
    // stored, and nothing of the template the program runs on is written.
    void settingsFileLockedByAnotherProcess()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
            QSKIP("sqlite3 is needed to lock the settings file (Debian package sqlite3)");
        ProgramRun run;
        QFile::copy(run.path(u"data.000"), run.path(u"data.bcs"));
        // The server address, the announcement volume and the column width, each unlike the template's.
        const StoredCell stored[] = {{"set_1", 3, QStringLiteral("10.0.0.7")},
                                     {"set_2", 1, QStringLiteral("10")},
                                     {"set_3", 6, QStringLiteral("60")}};
        for (const StoredCell& c : stored)
            SettingsStore(run.path(u"data.bcs"))
                .write(QStringLiteral("Setting"), QString::fromLatin1(c.column), c.value, QString::number(c.id));
        QProcess locker;
        locker.start(QStringLiteral("sqlite3"), {run.path(u"data.bcs")});
        QVERIFY(locker.waitForStarted());
        locker.write("BEGIN EXCLUSIVE;\n");
        const auto locked = [&] {
            return SettingsStore(run.path(u"data.bcs"))
                .write(QStringLiteral("Setting"), QStringLiteral("set_1"), QStringLiteral("x"),
                       QStringLiteral("99"))
                .has_value();
        };
        QTRY_VERIFY(locked());

        const ProbeResult seen = run.probe(QStringLiteral("save-setting"));
        locker.closeWriteChannel(); // the other process ends, its transaction undone
        QVERIFY(locker.waitForFinished());
        QVERIFY(!seen.crashed);
        QCOMPARE(seen.kind, QStringLiteral("0"));
        const QString said = seen.messages.join(u" | ");
        QVERIFY2(seen.told(QStringLiteral("Файл настроек data.bcs занят другой программой")), qPrintable(said));
        QVERIFY2(seen.told(kSettingsMessage), qPrintable(said));
        QVERIFY2(!said.contains(u"locked"), qPrintable(said));
        for (const StoredCell& c : stored)
            QCOMPARE(cell(run.path(u"data.bcs"), c.column, c.id), c.value);
        QCOMPARE(cell(run.path(u"data.bcs"), "set_3", 1), QStringLiteral("0"));
    }

    void savingWhereNothingCanBeWritten_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        for (const char* fault : {"read-only", "disk full"}) {
            QTest::addRow("%s, scheme", fault) << fault << "save-scheme"
                                               << "Не удалось сохранить расписание \"Обычный\":";
            QTest::addRow("%s, list", fault) << fault << "save-list"
                                             << "Не удалось сохранить список расписаний:";
            QTest::addRow("%s, setting", fault) << fault << "save-setting" << kSettingsMessage;
            // The list goes first, so the scheme keeps its file when the list cannot be stored.
            QTest::addRow("%s, delete", fault) << fault << "delete-scheme"
                                               << "Не удалось сохранить список расписаний:";
        }
    }

    void savingWhereNothingCanBeWritten()
    {
        QFETCH(QString, fault);
        QFETCH(QString, action);
        QFETCH(QString, message);
        ProgramRun run;
        // One start on a sound folder first, as the school used it before the fault came.
        QVERIFY(!run.probe(QStringLiteral("start")).crashed);
        const QByteArray settings = run.read(QStringLiteral("data.bcs"));
        QVERIFY(!settings.isEmpty());
        // A list that differs from what a save would write, so that a lost or half save shows.
        const QByteArray list = ProgramRun::listBytes(QStringLiteral("Обычный")) + "\r\n";
        run.write(QStringLiteral("local/spisok.ini"), list);
        const QByteArray scheme = ProgramRun::schemeBytes().replace("9:15", "9:16");
        run.write(QStringLiteral("local/Обычный.ini"), scheme);

        FolderMount mount(run.path(), fault);
        if (!mount.mounted())
            QSKIP("mounting needs root and a kernel that allows it here: the fault cannot be made");
        const ProbeResult seen = run.probe(action);
        QVERIFY(!seen.crashed);
        QCOMPARE(seen.kind, QStringLiteral("0"));
        QVERIFY2(seen.told(message), qPrintable(seen.messages.join(u" | ")));
        QCOMPARE(run.read(QStringLiteral("local/spisok.ini")), list);
        QCOMPARE(run.read(QStringLiteral("local/Обычный.ini")), scheme);
        QCOMPARE(run.read(QStringLiteral("local/Вечерний.ini")), ProgramRun::schemeBytes());
        QCOMPARE(run.read(QStringLiteral("data.bcs")), settings);
    }

    void killedWhileSaving_data()
    {
        QTest::addColumn<int>("afterMs");
        for (int ms : {0, 3, 10, 30, 100})
            QTest::addRow("killed %d ms into the saves", ms) << ms;
    }

    // The list is stored over and over until the kill: the file is one whole version, never a mix.
    void killedWhileSaving()
    {
        QFETCH(int, afterMs);
        ProgramRun run;
        killDuring(run, QStringLiteral("save-loop"), afterMs);

        const QByteArray list = run.read(QStringLiteral("local/spisok.ini"));
        QVERIFY2(list == ProgramRun::listBytes(QStringLiteral("Первый")) ||
                     list == ProgramRun::listBytes(QStringLiteral("Второй")),
                 list.constData());
        QCOMPARE(run.read(QStringLiteral("local/Вечерний.ini")), ProgramRun::schemeBytes());
        // The next start reads that version and leaves no temporary file of the saves behind.
        QVERIFY(!run.probe(QStringLiteral("start")).crashed);
        QCOMPARE(saveLeftovers(run), QStringList());
    }

    void killedWhileDeleting_data() { killedWhileSaving_data(); }

    // A scheme is added and deleted over and over until the kill: whatever moment the kill met,
    // every scheme the list names has its file, and the next start leaves no temporary file.
    void killedWhileDeleting()
    {
        QFETCH(int, afterMs);
        ProgramRun run;
        killDuring(run, QStringLiteral("delete-loop"), afterMs);

        const QByteArray list = run.read(QStringLiteral("local/spisok.ini"));
        const QByteArray withThird = ProgramRun::listBytes(QStringLiteral("Обычный")) + encodeLocalText(QStringLiteral("Третий\r\n"));
        QVERIFY2(list == ProgramRun::listBytes(QStringLiteral("Обычный")) || list == withThird, list.constData());
        if (list == withThird)
            QCOMPARE(run.read(QStringLiteral("local/Третий.ini")).left(8), QByteArray(" : : : :"));
        QCOMPARE(run.read(QStringLiteral("local/Обычный.ini")), ProgramRun::schemeBytes());
        QCOMPARE(run.read(QStringLiteral("local/Вечерний.ini")), ProgramRun::schemeBytes());
        QVERIFY(!run.probe(QStringLiteral("start")).crashed);
        QCOMPARE(saveLeftovers(run), QStringList());
    }

    // What a kill between writing a save's temporary file and putting it in place leaves, in both
    // scheme folders, goes at the next start; files of the user that only look alike stay.
    void leftoversOfKilledSavesGoAtStart()
    {
        ProgramRun run;
        for (const char* file : {"local/spisok.ini", "local/Обычный.ini", "server/spisok.ini", "server/Дальний.ini"})
            leaveLikeAKilledSave(run.path(QString::fromUtf8(file)));
        const QStringList usersOwn{QStringLiteral("local/Обычный.ini.старый"), QStringLiteral("local/Вечерний.ini.bak"),
                                   QStringLiteral("local/notes.txt.ab12CD"), QStringLiteral("local/Обычный.ini.ab12C"),
                                   QStringLiteral("local/Обычный.ini.ab12CDE")};
        for (const QString& file : usersOwn)
            run.write(file, "keep\r\n");
        QCOMPARE(saveLeftovers(run).size(), 4);

        QVERIFY(!run.probe(QStringLiteral("start")).crashed);
        QCOMPARE(saveLeftovers(run), QStringList());
        for (const QString& file : usersOwn)
            QCOMPARE(run.read(file), QByteArray("keep\r\n"));
        QCOMPARE(run.read(QStringLiteral("local/spisok.ini")), ProgramRun::listBytes(QStringLiteral("Обычный")));
        QCOMPARE(run.read(QStringLiteral("local/Обычный.ini")), ProgramRun::schemeBytes());
    }

    // The break music is the music folder's own files: a subfolder, or a link to a tree as large
    // as the whole disk, is never walked, and the folder is read only after the start has shown
    // its first status, so that the music can never hold up a bell.
    void musicIsTheFolderOwnFilesReadAfterTheStart()
    {
        ProgramRun run;
        QTemporaryDir elsewhere;
        QFile(elsewhere.filePath(QStringLiteral("Г.mp3"))).open(QIODevice::WriteOnly);
        for (const char* file : {"music/Б.mp3", "music/а.mp3", "music/подпапка/В.mp3"})
            run.write(QString::fromUtf8(file), "ID3");
        QVERIFY(QFile::link(elsewhere.path(), run.path(u"music/ссылка")));
        QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("Г.mp3")), run.path(u"music/Г.mp3")));
        QVERIFY(QFile::link(QStringLiteral("/"), run.path(u"music/весь диск")));

        const ProbeResult seen = run.probe(QStringLiteral("start"));
        QVERIFY(!seen.crashed);
        QCOMPARE(seen.musicAtStart, QStringList());
        QCOMPARE(seen.music, (QStringList{QStringLiteral("music/а.mp3"), QStringLiteral("music/Б.mp3")}));
    }

    void journalFolderNotAFolder_data()
    {
        QTest::addColumn<bool>("link");
        QTest::addRow("a symbolic link to another folder") << true;
        QTest::addRow("a file") << false;
    }

    // "journal" of the program folder is no folder of its own: a bell is rung, nothing is written
    // or removed through it, and the user is told that the journal cannot be kept.
    void journalFolderNotAFolder()
    {
        QFETCH(bool, link);
        ProgramRun run;
        QTemporaryDir elsewhere;
        const QString oldDay = elsewhere.filePath(QStringLiteral("2020-01-06.txt"));
        QVERIFY(QFile(oldDay).open(QIODevice::WriteOnly));
        if (link)
            QVERIFY(QFile::link(elsewhere.path(), run.path(u"journal")));
        else
            run.write(QStringLiteral("journal"), "notes\r\n");

        const ProbeResult seen = run.probe(QStringLiteral("ring-now"));
        QVERIFY(!seen.crashed);
        QVERIFY2(seen.told(QStringLiteral("Журнал звонков не записывается.")), qPrintable(seen.messages.join(u" | ")));
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{QStringLiteral("2020-01-06.txt")});
        if (!link)
            QCOMPARE(run.read(QStringLiteral("journal")), QByteArray("notes\r\n"));
    }

    // A clock that is not synchronised is noted beside the windows, with the fix, on the first
    // start of a day only; no message window waits for an answer.
    void unsynchronisedClockIsNotedOncePerDay()
    {
        if (readClockSync().synchronised)
            QSKIP("this computer's clock is synchronised: the warning cannot be seen here");
        ProgramRun run;
        const ProbeResult first = run.probe(QStringLiteral("start"));
        QVERIFY(!first.crashed);
        QVERIFY2(first.notice.startsWith(u"Часы компьютера не синхронизированы"), qPrintable(first.notice));
        QVERIFY2(first.notice.endsWith(u"Включите синхронизацию времени: timedatectl set-ntp true."),
                 qPrintable(first.notice));
        QVERIFY2(!first.told(QStringLiteral("Часы компьютера")), qPrintable(first.messages.join(u" | ")));

        const ProbeResult again = run.probe(QStringLiteral("start"));
        QVERIFY(!again.crashed);
        QCOMPARE(again.notice, QString());
        QVERIFY2(!again.told(QStringLiteral("Часы компьютера")), qPrintable(again.messages.join(u" | ")));
    }

  private:
    // Starts the probe's loop, lets it run `afterMs` past its first round and kills it.
    static void killDuring(const ProgramRun& run, const QString& loop, int afterMs)
    {
        QProcess saver;
        run.startProbe(saver, loop);
        QVERIFY(saver.waitForStarted());
        QByteArray said; // gathered, since the condition is looked at more than once
        QTRY_VERIFY_WITH_TIMEOUT((said += saver.readAllStandardOutput()).contains("looping"), 30000);
        QTest::qWait(afterMs);
        saver.kill();
        QVERIFY(saver.waitForFinished());
        QCOMPARE(saver.exitStatus(), QProcess::CrashExit);
    }

    // A temporary file named as a save names it, kept as a kill would keep it.
    static void leaveLikeAKilledSave(const QString& savedFile)
    {
        QDir().mkpath(QFileInfo(savedFile).path());
        QTemporaryFile temporary(savedFile + u".XXXXXX");
        temporary.setAutoRemove(false);
        QVERIFY(temporary.open());
        QVERIFY(!temporary.fileName().isEmpty()); // the name is given only when asked for
        temporary.write("half a sa");
    }

    // The temporary files of saves in both scheme folders: a saved file's name and six random letters.
    static QStringList saveLeftovers(const ProgramRun& run)
    {
        static const QRegularExpression temporaryName(QStringLiteral("\\.ini\\.[A-Za-z0-9]{6}$"));
        QStringList found;
        for (const QString& folder : {QStringLiteral("local"), QStringLiteral("server")})
            for (const QString& name : QDir(run.path(folder)).entryList(QDir::Files))
                if (temporaryName.match(name).hasMatch())
                    found << folder + u'/' + name;
        return found;
    }
};

QTEST_GUILESS_MAIN(TestFaultsFiles)
#include "test_faults_files.moc"
