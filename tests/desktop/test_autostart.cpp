/*
 * Switches the autostart option through the settings window's box and compares, byte for byte, the
 * desktop entry it leaves in two places: a working copy in the program folder and a startup copy
 * in the user's autostart folder. The option itself is read back from the settings database.
 * XDG_CONFIG_HOME points to a temporary folder before the program starts, so the account's own
 * entries are not touched. The cases run in order on one program and hand the box on to each
 * other. The last case starts the built program as a process of its own.
 */
#include "messages/message_window.h"
#include "app/settings_wiring.h"
#include "app/window_wiring.h"
#include "settings/program_settings.h"
#include "settings/autostart.h"
#include "settings/settings_window.h"
#include "settings/settings_store.h"
#include "ui/autostart_entry.h"

#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTest>

#include "support/messages.h"
#include "support/fetch.h"
#include "support/running_program.h"

namespace {
// A missing file and an empty one both give empty bytes, which is why the cases also ask
// QFile::exists.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// An entry another installation of the program has placed under the same name.
const QByteArray kForeignEntry = "[Desktop Entry]\nType=Application\nName=Зорвик\nExec=/opt/other/zorvik\n";

// Runs desktop-file-validate; the empty text when the entry is valid, else what it says.
QString validationErrors(const QString& path)
{
    QProcess validate;
    validate.start(QStringLiteral("desktop-file-validate"), {path});
    if (!validate.waitForFinished(20000))
        return QStringLiteral("desktop-file-validate did not finish");
    const QString said = QString::fromUtf8(validate.readAllStandardOutput() + validate.readAllStandardError());
    // The exit code decides: what the tool says about an entry it accepts is dropped.
    return validate.exitCode() == 0 ? QString() : said + u" (exit code " + QString::number(validate.exitCode()) + u')';
}

bool haveValidator() { return !QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty(); }

// The environment variable set for the life of the object.
class ScopedEnv {
public:
    // The old value is read before the body changes it. A null value unsets the variable, which
    // differs from setting it to nothing, and had_ keeps the same difference for the way back, as
    // qgetenv gives empty bytes in both cases.
    ScopedEnv(const char* name, const QByteArray& value) : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // Runs also when a failed QCOMPARE returns from the case early, so the next one finds
    // XDG_CONFIG_HOME as initTestCase set it.
    ~ScopedEnv()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    // The pointer is kept, not the text, so the name must outlive the object; the literals passed
    // here do.
    const char* name_;
    QByteArray old_;
    bool had_;
};
} // namespace

class TestAutostart : public QObject {
    Q_OBJECT
    QTemporaryDir config;
    RunningProgram program;

    // The entry is named after the executable, here the test's own, so a copy of the program under
    // another name has an entry of its own.
    QString entryName() const { return QFileInfo(QCoreApplication::applicationFilePath()).fileName() + u".desktop"; }
    QString startupCopy() const { return config.path() + u"/autostart/" + entryName(); }
    QString workingCopy() const { return program.folder.path(entryName()); }
    QByteArray expectedEntry() const
    {
        // Exec alone goes through execArgument, since it is read as a command line; TryExec, Path
        // and Icon hold the plain path.
        return "[Desktop Entry]\nType=Application\nName=Зорвик\nExec=" +
               AutostartEntry::execArgument(QCoreApplication::applicationFilePath()).toUtf8() +
               "\nTryExec=" + QCoreApplication::applicationFilePath().toUtf8() +
               "\nPath=" + program.folder.path().toUtf8() + "\nIcon=" + program.folder.path().toUtf8() +
               "/logo.ico\nTerminal=false\n";
    }
    // Works through the box's change: setting it to the state it already has reports nothing, so a
    // case that switches on needs the box off before it.
    void setBox(bool on) { settingsWindow()->autostartBox->setChecked(on); }
    void removeBoth()
    {
        QFile::remove(startupCopy());
        QFile::remove(workingCopy());
    }

private slots:
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        program.start();
    }

    void init()
    {
        dismissMessages();
    }

    // The slot of the same name hides the function inside this class, hence the leading ::.
    void startupFolderIsTheUsersAutostartFolder() { QCOMPARE(::startupFolder(), config.path() + u"/autostart"); }

    void startupFolder_data()
    {
        QTest::addColumn<QByteArray>("configHome");
        QTest::addColumn<QByteArray>("home");
        QTest::addColumn<QString>("folder");
        QTest::addRow("XDG_CONFIG_HOME") << QByteArray("/tmp/мои настройки") << QByteArray("/home/u")
                                         << "/tmp/мои настройки/autostart";
        QTest::addRow("XDG_CONFIG_HOME with a trailing slash") << QByteArray("/tmp/cfg/") << QByteArray("/home/u")
                                                               << "/tmp/cfg/autostart";
        // The XDG base directory specification has relative paths ignored, so the home folder's
        // .config is used.
        QTest::addRow("relative XDG_CONFIG_HOME is ignored") << QByteArray("cfg") << QByteArray("/home/u")
                                                             << "/home/u/.config/autostart";
        QTest::addRow("no XDG_CONFIG_HOME") << QByteArray() << QByteArray("/home/u") << "/home/u/.config/autostart";
        QTest::addRow("home is the root") << QByteArray() << QByteArray("/") << "/.config/autostart";
        QTest::addRow("no home: every user's folder") << QByteArray() << QByteArray() << "/etc/xdg/autostart";
    }
    void startupFolder()
    {
        const ScopedEnv configHome("XDG_CONFIG_HOME", FETCH(QByteArray, configHome));
        const ScopedEnv home("HOME", FETCH(QByteArray, home));
        QCOMPARE(::startupFolder(), FETCH(QString, folder));
    }

    void folderNames()
    {
        QCOMPARE(AutostartEntry::folder(QStringLiteral("Common Startup")), QStringLiteral("/etc/xdg/autostart"));
        QCOMPARE(AutostartEntry::folder(QStringLiteral("Programs")), QString());
    }

    // Arguments are quoted when they hold a reserved character or a letter outside ASCII; inside
    // the quotes " ` $ \ get a backslash, and every backslash is doubled once more for the file.
    void execArgument_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("written");
        QTest::addRow("plain") << "/opt/zorvik/zorvik" << "/opt/zorvik/zorvik";
        QTest::addRow("space and Cyrillic") << "/home/u/Школа 5/zorvik" << "\"/home/u/Школа 5/zorvik\"";
        QTest::addRow("Cyrillic only") << "/home/u/звонки/zorvik" << "\"/home/u/звонки/zorvik\"";
        QTest::addRow("parentheses") << "/srv/zorvik(2)/zorvik" << "\"/srv/zorvik(2)/zorvik\"";
        QTest::addRow("single quote") << "/home/u/it's/zorvik" << "\"/home/u/it's/zorvik\"";
        // Here $ becomes \$ inside the quotes, and doubling the backslash for the file gives \\$.
        // A backslash in the path becomes two and then four, as in the row "backslash".
        QTest::addRow("dollar") << "/tmp/a$b/zorvik" << "\"/tmp/a\\\\$b/zorvik\"";
        QTest::addRow("backtick") << "/tmp/a`b/zorvik" << "\"/tmp/a\\\\`b/zorvik\"";
        QTest::addRow("double quote") << "/tmp/a\"b/zorvik" << "\"/tmp/a\\\\\"b/zorvik\"";
        QTest::addRow("backslash") << "/tmp/a\\b/zorvik" << "\"/tmp/a\\\\\\\\b/zorvik\"";
        // A single % starts a field code in Exec, so it is doubled; that alone asks for no quotes.
        QTest::addRow("percent") << "/tmp/100%/zorvik" << "/tmp/100%%/zorvik";
        QTest::addRow("percent and space") << "/tmp/100% b/zorvik" << "\"/tmp/100%% b/zorvik\"";
        // A tab and a newline are written as \t and \n with one backslash: they are escapes of the
        // file's own format, so the doubling does not touch them.
        QTest::addRow("tab") << "/tmp/a\tb/zorvik" << "\"/tmp/a\\tb/zorvik\"";
        QTest::addRow("newline") << "/tmp/a\nb/zorvik" << "\"/tmp/a\\nb/zorvik\"";
    }
    void execArgument() { QCOMPARE(AutostartEntry::execArgument(FETCH(QString, path)), FETCH(QString, written)); }

    void entriesPassTheValidator_data() { execArgument_data(); }
    void entriesPassTheValidator()
    {
        if (!haveValidator())
            QSKIP("desktop-file-validate is not installed (Debian package desktop-file-utils)");
        QTemporaryDir dir;
        const QString folder = FETCH(QString, path).section(u'/', 0, -2);
        const QString path = dir.filePath(QStringLiteral("entry.desktop"));
        // write() returns a failure, so a result that tests false means the entry was written.
        QVERIFY(!AutostartEntry::write(path, {QStringLiteral("Зорвик"), FETCH(QString, path), folder, folder + u"/logo.ico"}));
        QCOMPARE(validationErrors(path), QString());
    }

    void switchingOn()
    {
        QVERIFY(!QFile::exists(startupCopy()));
        setBox(true);
        QCOMPARE(readAll(workingCopy()), expectedEntry());
        QCOMPARE(readAll(startupCopy()), expectedEntry());
        QCOMPARE(program.cell("set_3", 4), QStringLiteral("1"));
        QVERIFY(messageWindow->isHidden());
        if (haveValidator())
            QCOMPARE(validationErrors(startupCopy()), QString());
    }

    void switchingOffRemovesBothCopies()
    {
        setBox(false);
        QVERIFY(!QFile::exists(startupCopy()));
        QVERIFY(!QFile::exists(workingCopy()));
        QCOMPARE(program.cell("set_3", 4), QStringLiteral("0"));
    }

    // An entry of the same name from an installation in another folder stays as it is; only the
    // working copy is renewed.
    void switchingOnLeavesAnotherInstallationsEntry()
    {
        writeAll(startupCopy(), kForeignEntry);
        writeAll(workingCopy(), "stale");
        setBox(true);
        QCOMPARE(readAll(startupCopy()), kForeignEntry);
        QCOMPARE(readAll(workingCopy()), expectedEntry());
        QCOMPARE(program.cell("set_3", 4), QStringLiteral("1"));
        setBox(false);
        // Switching off goes by the file's name, so the entry of the other installation is removed
        // as well.
        QVERIFY(!QFile::exists(startupCopy()));
        QVERIFY(!QFile::exists(workingCopy()));
    }

    void switchingOffWithNothingToRemove()
    {
        setBox(true);
        // Files that are gone already count as removed: the option is stored and no message comes
        // up.
        removeBoth();
        setBox(false);
        QCOMPARE(program.cell("set_3", 4), QStringLiteral("0"));
        QVERIFY(messageWindow->isHidden());
    }

    // The autostart folder may not exist yet on a fresh account.
    void theAutostartFolderIsMadeWhenMissing()
    {
        QVERIFY(QDir(config.path() + u"/autostart").removeRecursively());
        setBox(true);
        QCOMPARE(readAll(startupCopy()), expectedEntry());
        setBox(false);
    }

    // The working copy cannot be written: the user is told, nothing is placed and the option
    // is not stored.
    void aFailedWriteIsReported()
    {
        QVERIFY(QDir().mkpath(workingCopy())); // a folder where the file should go
        setBox(true);
        QVERIFY(messageWindow->isVisible());
        QVERIFY(messageWindow->messageText->text().startsWith(u"Не удалось записать файл " + entryName()));
        // The working copy is written first, and its failure ends the switch before the startup
        // copy.
        QVERIFY(!QFile::exists(startupCopy()));
        QCOMPARE(program.cell("set_3", 4), QStringLiteral("0"));
        // The folder has to go before the case ends, or the working copy could not be written in
        // those that follow.
        QVERIFY(QDir(workingCopy()).removeRecursively());
        setBox(false);
    }

    void refreshAtStart_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QByteArray>("startupBefore");
        QTest::addColumn<QByteArray>("workingBefore");
        QTest::addColumn<QByteArray>("startupAfter");
        QTest::addColumn<QByteArray>("workingAfter");
        const QByteArray none;
        const QByteArray ours = expectedEntry();
        QTest::addRow("on, nothing placed yet") << "1" << none << none << ours << ours;
        QTest::addRow("on, the working copy stale") << "1" << ours << QByteArray("stale") << ours << ours;
        QTest::addRow("on, another installation's entry") << "1" << kForeignEntry << none << kForeignEntry << ours;
        // Unlike clearing the box, a start with the option off removes the startup copy and leaves
        // the working one.
        QTest::addRow("off, the startup copy removed") << "0" << ours << ours << none << ours;
        QTest::addRow("off, nothing there") << "0" << none << none << none << none;
    }
    void refreshAtStart()
    {
        removeBoth();
        if (!FETCH(QByteArray, startupBefore).isNull())
            writeAll(startupCopy(), FETCH(QByteArray, startupBefore));
        if (!FETCH(QByteArray, workingBefore).isNull())
            writeAll(workingCopy(), FETCH(QByteArray, workingBefore));
        program.setCell("set_3", 4, FETCH(QString, option));
        {
            // With signals let through, clearing the box would remove the files just written and
            // store 0 over the option under test.
            const QSignalBlocker asAtStart(settingsWindow()->autostartBox); // every box starts unchecked
            setBox(false);
        }
        // Does what a start does with the stored option. In the rows with "0" the box stays clear
        // and so reports no change; the startup copy must go without that.
        programSettings().load();
        QCOMPARE(settingsWindow()->autostartBox->isChecked(), FETCH(QString, option) == u"1");
        QCOMPARE(QFile::exists(startupCopy()), !FETCH(QByteArray, startupAfter).isNull());
        QCOMPARE(readAll(startupCopy()), FETCH(QByteArray, startupAfter));
        QCOMPARE(QFile::exists(workingCopy()), !FETCH(QByteArray, workingAfter).isNull());
        QCOMPARE(readAll(workingCopy()), FETCH(QByteArray, workingAfter));
        QCOMPARE(program.cell("set_3", 4), FETCH(QString, option));
        QVERIFY(messageWindow->isHidden());
    }

    // The real program, renamed, in a folder whose name has spaces, Cyrillic letters and
    // parentheses: at start it places entries under its new name that start it from there, and
    // leaves the entry of its old name alone.
    void renamedProgramInAFolderWithSpaces()
    {
        QTemporaryDir base;
        QTemporaryDir otherConfig;
        QTemporaryDir runtime;
        const QString folder = base.path() + u"/Школа №5 (звонки)";
        const QString executable = folder + u"/звонки 2";
        QVERIFY(QDir().mkpath(folder));
        // A copy, not a link: on Linux Qt finds the program's path through /proc/self/exe, which
        // follows links and would give the old name.
        QVERIFY(QFile::copy(QStringLiteral(ZORVIK_EXECUTABLE), executable));
        QVERIFY(QFile::copy(QStringLiteral(ZORVIK_TEMPLATE_DB), folder + u"/data.000"));
        SettingsStore::provision(folder + u"/data.bcs", folder + u"/data.000");
        // Switches the option on in row 4 before the first start, as the box would have stored it.
        QVERIFY(!SettingsStore(folder + u"/data.bcs").write(QStringLiteral("Setting"), QStringLiteral("set_3"),
                                                            QStringLiteral("1"), QStringLiteral("4")));
        const QString autostart = otherConfig.path() + u"/autostart";
        writeAll(autostart + u"/zorvik.desktop", kForeignEntry);

        // HOME and both XDG folders are temporary, so the process keeps away from the account's
        // own settings, and the offscreen platform needs no display.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), otherConfig.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("HOME"), base.path());
        QProcess zorvik;
        zorvik.setProcessEnvironment(env);
        zorvik.setWorkingDirectory(folder);
        zorvik.start(executable, {});
        QVERIFY2(zorvik.waitForStarted(), qPrintable(zorvik.errorString()));
        const QString placed = autostart + u"/звонки 2.desktop";
        // The program keeps running until it is killed, so the file is the sign that it has got
        // this far; the working copy is written before it and is there too.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(placed), 30000);
        zorvik.kill();
        zorvik.waitForFinished();

        // The spaces and Cyrillic letters put the path in quotes in Exec, while the other keys
        // take it bare.
        const QByteArray expected = "[Desktop Entry]\nType=Application\nName=Зорвик\nExec=\"" + executable.toUtf8() +
                                    "\"\nTryExec=" + executable.toUtf8() + "\nPath=" + folder.toUtf8() +
                                    "\nIcon=" + folder.toUtf8() +
                                    "/logo.ico\nTerminal=false\n";
        QCOMPARE(readAll(placed), expected);
        QCOMPARE(readAll(folder + u"/звонки 2.desktop"), expected);
        QCOMPARE(readAll(autostart + u"/zorvik.desktop"), kForeignEntry);
        if (haveValidator())
            QCOMPARE(validationErrors(placed), QString());
    }
};

QTEST_MAIN(TestAutostart)
#include "test_autostart.moc"
