// A school server for trying the bell program's server mode and for its tests: it answers the
// program's hello on a TCP port and serves a folder over HTTP with Basic authentication. With
// --greeting-config it is the greeting service a school runs beside its own web server.
#include "greeting_config.h"
#include "school_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

namespace {
// Matches the text exactly, so "Normal" with a capital is refused. On failure `greeting` keeps
// what the caller had in it.
bool parseGreeting(const QString& text, SchoolServerOptions::Greeting& greeting)
{
    using Greeting = SchoolServerOptions::Greeting;
    const QHash<QString, Greeting> names{{QStringLiteral("normal"), Greeting::Normal},
                                         {QStringLiteral("split"), Greeting::Split},
                                         {QStringLiteral("foreign"), Greeting::Foreign},
                                         {QStringLiteral("silent"), Greeting::Silent},
                                         {QStringLiteral("close"), Greeting::AnswerAndClose}};
    // The check has to come before value(): for a missing key value() returns a default Greeting,
    // which is Normal, so a mistyped mode would pass as a valid one.
    if (!names.contains(text))
        return false;
    greeting = names.value(text);
    return true;
}

// Accepts 0 to 65535, with 0 passed on as "pick a free port". `port` is written only on success.
bool parsePort(const QString& text, quint16& port)
{
    bool ok = false;
    const uint value = text.toUInt(&ok);
    // toUInt() clears `ok` for empty, negative or non-numeric text. The range has to be checked
    // before the cast to quint16, which would turn 65536 into 0 and so silently ask for a free
    // port.
    if (!ok || value > 65535)
        return false;
    port = quint16(value);
    return true;
}

// The greeting service: the settings come from the file only, never from the command line.
std::optional<SchoolServerOptions> greetingServiceOptions(const QString& path, QString& error)
{
    // The reason for a failure is already in `error` here, so the caller only has to print it.
    const auto config = readGreetingConfig(path, error);
    if (!config)
        return std::nullopt;
    SchoolServerOptions options;
    // With this set, start() opens no HTTP listener and the server's own HTTP port stays 0. The
    // greeting therefore depends on `advertisedHttpPort` below; if it were empty, answerGreeting()
    // would announce port 0.
    options.greetingOnly = true;
    options.listen = config->listen;
    options.tcpPort = config->tcpPort;
    options.advertisedHttpPort = config->httpPort;
    options.login = config->login;
    options.password = config->password;
    options.allow = config->allow;
    return options;
}

// Runs the server until the event loop ends and returns the process's exit code: 1 when a port
// can't be opened, otherwise what exec() returns.
int serve(SchoolServer& server)
{
    if (!server.start()) {
        QTextStream(stderr) << "school_server: " << server.error() << '\n';
        return 1;
    }
    QTextStream out(stdout);
    out << "tcp " << server.tcpPort() << '\n';
    // The port is 0 when no HTTP listener was started, as in greeting-only mode, and the "http"
    // line is then left out.
    if (server.httpPort() != 0)
        out << "http " << server.httpPort() << '\n';
    // The stream keeps its own buffer and exec() below doesn't return while the server runs.
    // Without the flush, a process waiting to read the chosen ports would wait in vain.
    out << Qt::flush;
    // Writes lines such as "200 GET /menu/a.txt HTTP/1.1". The lambda holds `out` by reference,
    // which works because this frame stays alive for as long as exec() delivers requests. Stalled
    // and dropped requests emit no signal and leave no line.
    QObject::connect(&server, &SchoolServer::served, &server, [&out](const QByteArray& requestLine, int code) {
        out << code << ' ' << requestLine << '\n' << Qt::flush;
    });
    // To the service's log: the school sees who asked from outside its allow list.
    QObject::connect(&server, &SchoolServer::refused, &server, [](const QHostAddress& peer) {
        QTextStream(stderr) << "school_server: refused a greeting from " << peer.toString()
                            << " (not in \"allow\")\n" << Qt::flush;
    });
    return QCoreApplication::exec();
}
} // namespace

// Exits with 2 for bad options or an unusable settings file; past that point the code comes from
// serve().
int main(int argc, char* argv[])
{
    // Has to exist before parser.process(), which takes the arguments from it, and before the
    // sockets, which need its event loop.
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "School server for the bell program: answers \"conecZvon\" on the TCP port and serves the folder's "
        "zvonok/, raspisanie/ and menu/ over HTTP with Basic authentication, on 127.0.0.1 only."));
    parser.addHelpOption();
    const QCommandLineOption folder(QStringLiteral("folder"),
                                    QStringLiteral("Folder to serve (default: current)."),
                                    QStringLiteral("dir"), QDir::currentPath());
    const QCommandLineOption tcpPort(QStringLiteral("tcp-port"),
                                     QStringLiteral("TCP port; 0 picks a free one."), QStringLiteral("port"),
                                     QStringLiteral("5050"));
    const QCommandLineOption httpPort(QStringLiteral("http-port"),
                                      QStringLiteral("HTTP port; 0 picks a free one."),
                                      QStringLiteral("port"), QStringLiteral("8080"));
    const QCommandLineOption login(QStringLiteral("login"), QStringLiteral("HTTP user name."),
                                   QStringLiteral("name"));
    const QCommandLineOption password(QStringLiteral("password"), QStringLiteral("HTTP password."),
                                      QStringLiteral("password"));
    const QCommandLineOption greeting(
        QStringLiteral("greeting"),
        QStringLiteral("Answer to the hello: normal, split, foreign, silent, close."), QStringLiteral("mode"),
        QStringLiteral("normal"));
    const QCommandLineOption advertise(QStringLiteral("advertise-http-port"),
                                       QStringLiteral("HTTP port to announce instead of the real one."),
                                       QStringLiteral("port"));
    const QCommandLineOption charset(QStringLiteral("charset"),
                                     QStringLiteral("Charset named in Content-Type, or \"none\"."),
                                     QStringLiteral("name"), QStringLiteral("utf-8"));
    // Has no default: the empty value means that bodies go out unpacked.
    const QCommandLineOption encoding(QStringLiteral("encoding"),
                                      QStringLiteral("Send bodies packed: gzip or deflate."),
                                      QStringLiteral("name"));
    const QCommandLineOption status(QStringLiteral("status"),
                                    QStringLiteral("Answer every request with this status."),
                                    QStringLiteral("code"));
    const QCommandLineOption delay(QStringLiteral("delay-ms"),
                                   QStringLiteral("Wait before each HTTP answer."), QStringLiteral("ms"));
    const QCommandLineOption stall(QStringLiteral("stall"),
                                   QStringLiteral("Take HTTP requests and never answer."));
    const QCommandLineOption drop(QStringLiteral("drop"),
                                  QStringLiteral("Hang up on requests for this path (repeatable)."),
                                  QStringLiteral("path"));
    const QCommandLineOption greetingConfig(
        QStringLiteral("greeting-config"),
        QStringLiteral("Greeting only, beside a web server that serves the files: listen address, TCP port, the "
                       "HTTP port to announce and the credentials come from this file, which must be the "
                       "running user's and mode 0600. All other options are ignored."),
        QStringLiteral("file"));
    parser.addOptions({folder, tcpPort, httpPort, login, password, greeting, advertise, charset, encoding,
                       status, delay, stall, drop, greetingConfig});
    // Ends the process itself for --help and for unknown options, so the code below sees only a
    // command line that could be parsed.
    parser.process(app);
    QTextStream err(stderr);
    // Handled before any other option is looked at, so that a bad value elsewhere on the command
    // line can't stop the greeting service.
    if (parser.isSet(greetingConfig)) {
        QString error;
        const auto options = greetingServiceOptions(parser.value(greetingConfig), error);
        if (!options) {
            err << "school_server: " << error << '\n';
            return 2;
        }
        SchoolServer server(*options);
        return serve(server);
    }

    SchoolServerOptions options;
    options.folder = parser.value(folder);
    options.login = parser.value(login);
    options.password = parser.value(password);
    options.advertisedHttpPort = parser.value(advertise);
    // "none" becomes an empty charset, which sendResponse() takes as the order to name none in
    // Content-Type.
    options.charset = parser.value(charset) == u"none" ? QByteArray() : parser.value(charset).toLatin1();
    options.encoding = parser.value(encoding).toLatin1();
    // An unset option has an empty value, which toInt() turns into 0, and 0 means "off" for the
    // status as well as for the delay.
    options.status = parser.value(status).toInt();
    options.delayMs = parser.value(delay).toInt();
    options.stall = parser.isSet(stall);
    options.dropPaths = parser.values(drop);
    // The parse functions write straight into `options`, and the first failure ends the chain,
    // leaving it partly filled; that does no harm because no server is built from it. The encoding
    // is checked here because sendResponse() would send bodies unpacked for a name it doesn't
    // know.
    if (!parsePort(parser.value(tcpPort), options.tcpPort) ||
        !parsePort(parser.value(httpPort), options.httpPort) ||
        !parseGreeting(parser.value(greeting), options.greeting) ||
        !(options.encoding.isEmpty() || options.encoding == "gzip" || options.encoding == "deflate")) {
        err << "school_server: bad option value; see --help\n";
        return 2;
    }

    SchoolServer server(options);
    return serve(server);
}
