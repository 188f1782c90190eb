#pragma once
#include "server/http_download.h"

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

// Everything the server publishes for the bells, complete, or the problem that stopped it.
struct ServerCopy {
    QString list;
    QStringList names;   // the schemes the list names, as file names
    QStringList schemes; // their texts, in the same order
    QString calendar;    // empty when the server has none
    std::optional<ServerProblem> problem;
};

// Called after each file with the files done and the number due (0 while the list is awaited).
using DownloadProgress = std::function<void(int done, int total)>;

// Downloads the list, every scheme it names and the calendar, stopping at the first problem.
// Blocks for as long as the server takes: meant for a thread of its own. `cancel` ends it early.
ServerCopy downloadServerCopy(const HttpSource& source, const DownloadLimits& limits,
                              const std::atomic<bool>& cancel, const DownloadProgress& progress);
