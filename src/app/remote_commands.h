#pragma once
// Commands a second start of the program hands to the running one.
#include <QString>

class QObject;

// Part of the first start: takes the commands of later starts.
void listenForCommands(QObject* parent);
// "zorvik --ring begin|peremena|end": the running program plays that announcement now. Returns the
// process's exit code.
int runRingCommand(int argc, char* argv[]);
// The running program's side of "--ring": false for an unknown moment.
bool ringNowCommand(const QString& moment);
