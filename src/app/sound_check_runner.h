#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

#include "bells/sound_check.h"

class OutputDevices;

// The check before the day: the files the bells may play are decoded once, and the chosen output is
// looked for among the server's, hours before a bell instead of at it. What fails goes to the journal and, when it differs from the last check's
// finding, to the user in one message.
class SoundCheckRunner : public QObject {
    Q_OBJECT
public:
    // `options` gives the options in force when the check runs.
    SoundCheckRunner(QString programFolder, std::function<BellOptions()> options, QObject* parent);

    // Checks a moment later: the start, a new list and its scheme in force come in one burst, and
    // are checked once.
    void runSoon();

signals:
    // "Проверка звука: всё в порядке" or the count of problems, after each check.
    void summaryChanged(const QString& summary);

private:
    void run();
    void report(const QList<SoundFileProblem>& problems);

    QString folder_;
    std::function<BellOptions()> options_;
    QTimer soon_;
    SoundFileCheck* check_;
    OutputDevices* outputs_;
    SoundCheckFinding lastFinding_;
    bool checkedBefore_ = false;
};
