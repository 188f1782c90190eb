// What the program answers by itself on its command line: its version, as debian/changelog names
// it, and its options, in Russian in a Russian locale and in English in any other.
#include "support/fetch.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// The exit code of -1 stands for a run that did not start or finish in time, so a comparison with
// 0 fails.
struct Answer {
    int exitCode = -1;
    QString output;
};

// Runs the program with the given arguments and `locale` settings of the form NAME=value. The
// inherited locale variables are removed first, so the result does not depend on the machine's
// language, and the display variables too, so the answer has to come without a display.
Answer run(const QStringList& arguments, const QStringList& locale = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    // Split at the first equals sign only: "LANG=ru_RU.UTF-8" sets LANG to ru_RU.UTF-8.
    for (const QString& setting : locale)
        env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    QProcess zorvik;
    zorvik.setProcessEnvironment(env);
    zorvik.start(QStringLiteral(ZORVIK_EXECUTABLE), arguments);
    if (!zorvik.waitForFinished(30000))
        return {};
    return {zorvik.exitCode(), QString::fromUtf8(zorvik.readAllStandardOutput())};
}

// The upstream part of the newest entry's version: "zorvik (1.0.6-1) unstable; ..." gives 1.0.6.
QString changelogVersion()
{
    QFile changelog(QStringLiteral(ZORVIK_SOURCE "/debian/changelog"));
    if (!changelog.open(QIODevice::ReadOnly))
        return {};
    // The capture stops at the first hyphen, so a version without one does not match and gives an
    // empty string, as an unreadable file does.
    return QRegularExpression(QStringLiteral("^zorvik \\(([^-)]+)-"))
        .match(QString::fromUtf8(changelog.readLine()))
        .captured(1);
}

// The options named in the help text, in its order: a line with "zorvik --settings" gives
// "--settings".
QStringList optionsIn(const QString& usage)
{
    QStringList options;
    for (const auto& match : QRegularExpression(QStringLiteral("zorvik (--[a-z]+)")).globalMatch(usage))
        options.append(match.captured(1));
    return options;
}
} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
  private slots:
    void versionIsTheChangelogs()
    {
        const QString version = changelogVersion();
        // An empty version means the changelog was not read or not understood; stopping here tells
        // that apart from a wrong answer of the program.
        QVERIFY(!version.isEmpty());
        const Answer answer = run({QStringLiteral("--version")});
        QCOMPARE(answer.exitCode, 0);
        QCOMPARE(answer.output, u"zorvik " + version + u'\n');
    }

    void helpLanguage_data()
    {
        QTest::addColumn<QStringList>("locale");
        QTest::addColumn<QString>("line");
        const QString russian = QStringLiteral("  zorvik --settings   открыть окно настроек\n");
        const QString english = QStringLiteral("  zorvik --settings   open the settings window\n");
        // The rows follow the usual precedence: LC_ALL goes before LC_MESSAGES, and that before
        // LANG. Each mixed row sets a weaker variable to the other language, so reading LANG alone
        // would fail it.
        QTest::addRow("Russian LANG") << QStringList{u"LANG=ru_RU.UTF-8"_s} << russian;
        QTest::addRow("Russian LC_MESSAGES")
            << QStringList{u"LANG=C.UTF-8"_s, u"LC_MESSAGES=ru_RU.UTF-8"_s} << russian;
        QTest::addRow("English LANG") << QStringList{u"LANG=en_GB.UTF-8"_s} << english;
        QTest::addRow("no locale") << QStringList{} << english;
        QTest::addRow("LC_ALL before LANG")
            << QStringList{u"LANG=ru_RU.UTF-8"_s, u"LC_ALL=C.UTF-8"_s} << english;
        QTest::addRow("Ukrainian") << QStringList{u"LANG=uk_UA.UTF-8"_s} << english;
    }
    void helpLanguage()
    {
        const Answer answer = run({QStringLiteral("--help")}, FETCH(QStringList, locale));
        QCOMPARE(answer.exitCode, 0);
        // The whole line is sought, with its leading spaces and line end, so the column layout is
        // checked along with the language.
        QVERIFY2(answer.output.contains(FETCH(QString, line)), qPrintable(answer.output));
    }

    void bothLanguagesListTheSameOptions()
    {
        const QStringList russian =
            optionsIn(run({QStringLiteral("--help")}, {u"LANG=ru_RU.UTF-8"_s}).output);
        const QStringList english = optionsIn(run({QStringLiteral("--help")}, {u"LANG=C.UTF-8"_s}).output);
        // Without this, two empty lists would compare equal and the test would pass on no help at
        // all.
        QVERIFY(russian.contains(u"--version"_s));
        QCOMPARE(english, russian);
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
