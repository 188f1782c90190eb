#pragma once
#include "server/http_download.h"

#include <QHash>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>

// Where the server's files are and who may read them, as its greeting said.
struct HttpSource {
    QString host;
    QString port;
    QString login;    // a secret: never log it
    QString password; // a secret: never log it
};

// Why the server's copy could not be taken: the text in the status window's place when no list is
// loaded, the note beside the running scheme otherwise, and whether to try again soon.
struct ServerProblem {
    QString stripText;
    QString note;
    bool retrySoon = true;
};

// No connection to the server: settings to check, or a server that is down.
ServerProblem unreachableServer();

// A file as last received, with the version the server gave it: asked for again, it comes only
// when it changed.
struct ReceivedFile {
    FileVersion version;
    QString text;
};
// By URL, so that another server's file is never taken for it.
using ReceivedFiles = QHash<QString, ReceivedFile>;

// Everything the server publishes for the bells, or the problem that stopped it.
struct ServerCopy {
    QString list;
    QStringList names;   // the schemes of the list that arrived, as file names
    QStringList schemes; // their texts, in the same order
    QStringList missing; // the schemes of the list the server does not have
    QString calendar;    // empty when the server has none
    std::optional<ServerProblem> problem;
    ReceivedFiles received; // every file of this copy, to ask for at the next refresh
};

// Called after each file with the files done and the number due (0 while the list is awaited).
using DownloadProgress = std::function<void(int done, int total)>;

// Downloads the list, every scheme it names and the calendar, stopping at the first problem; a
// scheme the server does not have is only noted. A file among `known` that did not change is taken
// from there. Blocks for as long as the server takes: meant for a thread of its own. `cancel` ends
// it early.
ServerCopy downloadServerCopy(const HttpSource& source, const DownloadLimits& limits,
                              const std::atomic<bool>& cancel, const DownloadProgress& progress,
                              const ReceivedFiles& known = {});
// Schemes the server does not have: they are named beside the running scheme's name.
ServerProblem missingSchemes(const QStringList& names);
// Schemes missing where a whole stored copy would be replaced: it stays.
ServerProblem incompleteCopy();
