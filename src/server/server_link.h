#pragma once
#include "server/http_download.h"
#include "server/server_answer.h"
#include "server/server_copy.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <atomic>
#include <thread>

class BellEngine;
class QTimer;
class TcpChannel;

// The link to the school server: the source switch, the TCP conversation that gives the HTTP port
// and credentials, the downloads, and the stored copy of the server's list, schemes and calendar in
// the folder "server". The bells run from the stored copy whatever the server does; it is replaced
// only by a complete good answer. Downloads run on threads of their own, so that a slow server
// holds up neither the windows nor the bells.
class ServerLink : public QObject {
    Q_OBJECT
public:
    explicit ServerLink(BellEngine& engine, QObject* parent = nullptr);
    ~ServerLink() override;
    ServerLink(const ServerLink&) = delete;
    ServerLink& operator=(const ServerLink&) = delete;

    // The school server's address and the port of its greeting, as the settings hold them.
    const QString& serverAddress() const { return address_; }
    const QString& serverPort() const { return port_; }
    void setServer(const QString& address, const QString& port);
    // The address of a file on the server's web side, as the last greeting gave its port.
    QString fileUrl(const QString& path) const;
    // The web side's port and credentials, as the last greeting gave them.
    const ServerAnswer& httpAccess() const { return http_; }
    void useHttpAccess(const ServerAnswer& access) { http_ = access; }

    // Puts the engine's source in force: the local list, or the server's stored list and a
    // conversation with the server.
    void switchSource();
    void connectToServer();
    void send(const QString& text);
    void hangUp();
    void pollChannel();
    void refreshTick();
    // The body, the empty text for a status other than 200, or "*error*"; a failed download
    // reopens the conversation, so that a server restarted on a new port is found again. The
    // request runs on a thread of its own and this thread handles its events while it waits: the
    // windows and the bells go on, and a caller may be entered again meanwhile.
    QString fetchText(const QString& url);
    // Waiting for the server's answer or downloading its files.
    bool inConversation() const;
    // Writes a downloaded file into the folder of the current source; the list is then read anew.
    // False after telling the user why not.
    bool storeServerFile(const QString& s, const QString& name);
    // The schemes of the stored list that the server did not have; asked for again on the back-off.
    const QStringList& schemesMissingOnServer() const { return missingSchemes_; }

    // Intervals of the server refresh (refreshTimer): after a failed connect and after a good one.
    // A download that fails again and again is retried at twice the last wait, up to maxRetryMs.
    struct RefreshIntervals {
        int retryMs = 10 * 1000;
        int refreshMs = 25 * 60 * 1000;
        int maxRetryMs = 5 * 60 * 1000;
    };
    RefreshIntervals serverRefresh;
    DownloadLimits downloadLimits;
    // How long the server may take to answer the hello.
    int answerTimeoutMs = 5000;
    TcpChannel* channel;           // the server channel
    QTimer* pollTimer;                     // channel poll
    QTimer* refreshTimer;                     // refresh

signals:
    // The source changed: local schemes can be edited, the server's timetable and menu exist.
    void sourceChanged(bool local);

private:
    void startDownload();
    void cancelDownload();
    void showProgress(int done, int total);
    void takeServerCopy(const ServerCopy& copy);
    void storeServerCopy(const ServerCopy& copy);
    void downloadFailed(const ServerProblem& problem);
    void reportProblem(const ServerProblem& problem);
    void reopenSoon();
    // Asks the greeting for the HTTP port and credentials once more.
    bool greetAgain();

    BellEngine& engine_;
    QString address_;
    QString port_;
    // The web side's port and credentials, from the last greeting; never stored.
    ServerAnswer http_;
    QElapsedTimer sinceHello_;
    // The download of the server's copy runs on its own thread; `downloadId_` tells the answer of
    // the running download from that of one cancelled before.
    std::thread download_;
    std::atomic<bool> cancel_{false};
    bool downloading_ = false;
    int downloadId_ = 0;
    int failedDownloads_ = 0;
    // The files of the last copy taken, asked for at the next refresh only if they changed.
    ReceivedFiles received_;
    // The schemes the stored copy lacks because the server did not have them.
    QStringList missingSchemes_;
};

extern ServerLink* serverLink;
