#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QString>

class BellEngine;
class QTimer;
class TcpChannel;

// The link to the school server: the source switch, the TCP conversation that gives the HTTP port
// and credentials, the downloads, and the stored copy of the server's list, schemes and calendar in
// the folder "server". The bells run from the stored copy whatever the server does; it is replaced
// only by a complete good answer.
class ServerLink : public QObject {
    Q_OBJECT
public:
    explicit ServerLink(BellEngine& engine, QObject* parent = nullptr);
    ~ServerLink() override;

    // Puts the source chosen by `Switch` in force: the local list, or the server's stored list and
    // a conversation with the server.
    void ServLockal();
    void ServerConekt();
    void soobsen(const QString& text);
    void TCPDis();
    void Timer1Timer();
    void Timer2Timer();
    // The body, the empty text for a status other than 200, or "*error*"; a failed download
    // reopens the conversation, so that a server restarted on a new port is found again.
    QString ZaprosHTTP(const QString& url);
    // Writes a downloaded file into the folder of the current source; the list is then read anew.
    // False after telling the user why not.
    bool SaveWeb(const QString& s, const QString& name);

    // Intervals of the server refresh (Timer2): after a failed connect and after a good one.
    struct RefreshIntervals {
        int retryMs = 10 * 1000;
        int refreshMs = 25 * 60 * 1000;
    };
    RefreshIntervals serverRefresh;
    // How long the server may take to answer the hello.
    int answerTimeoutMs = 5000;
    TcpChannel* IdTCPClient1;           // the server channel
    QTimer* Timer1;                     // channel poll
    QTimer* Timer2;                     // refresh

signals:
    // The source changed: local schemes can be edited, the server's timetable and menu exist.
    void sourceChanged(bool local);

private:
    void takeServerList(const QString& list);
    void downloadFailed(const QString& note);
    void reportProblem(const QString& stripText, const QString& note);
    void reopenSoon();

    BellEngine& engine_;
    QElapsedTimer sinceHello_;
};

extern ServerLink* serverLink;
