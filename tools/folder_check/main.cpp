// Checks a school folder before it is published for the bell program, and lists every file the
// program would refuse or misread, with line numbers.
#include "folder_check.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringDecoder>
#include <QTextStream>

// Reports go to stdout and usage errors to stderr, so the list of findings can be redirected by
// itself.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Checks the folders zvonok/, raspisanie/ and menu/ of a school folder as the bell "
                       "program reads them. "
                       "Exit status: 0 nothing found, 1 something found, 2 the check could not run."));
    parser.addHelpOption();
    const QCommandLineOption charset(QStringLiteral("charset"),
                                     QStringLiteral("Charset the web server names (default windows-1251)."),
                                     QStringLiteral("name"), QStringLiteral("windows-1251"));
    parser.addOption(charset);
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("The school folder."));
    // Prints the help or an option error and ends the process by itself in those cases, so the
    // code below runs only with options that were understood.
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList folders = parser.positionalArguments();
    FolderCheckOptions options;
    // Lower case is needed because receivedText compares the name with "utf-8" exactly: "UTF-8"
    // would otherwise be taken for another charset.
    options.charset = parser.value(charset).toLower().toLatin1();
    if (folders.size() != 1 || !QStringDecoder(options.charset.constData()).isValid()) {
        err << "folder_check: name one folder, and a charset this system knows; see --help\n";
        return 2;
    }
    const QList<FileFinding> found = checkSchoolFolder(folders.first(), options);
    for (const FileFinding& f : found)
        out << f.file << (f.finding.line > 0 ? QString(u':' + QString::number(f.finding.line)) : QString())
            << ": " << f.finding.text << '\n';
    out << (found.isEmpty() ? QStringLiteral("No problems found.")
                            : QString(QString::number(found.size()) + u" problems found."))
        << '\n';
    return found.isEmpty() ? 0 : 1;
}
