#pragma once
#include "bells/bell_options.h"
#include "ui/output_devices.h"
#include "ui/sound_file_check.h"

#include <QList>
#include <QString>
#include <QStringList>

// Every sound file a bell may play under these options, whatever the day and the scheme: the
// selected file of each moment, every file of a group played at random, and the break music when it
// is on. Nothing while announcements are off. Sorted, each once.
QStringList filesTheBellsMayPlay(const BellOptions& options, const QString& programFolder);

// What is wrong with the chosen output among the server's `outputs`, with the fix: absent, or muted
// where no floor raises it. Empty when it is fine, when the server's default is chosen, and when no
// output is known (no answer from the server yet).
QString outputProblem(const QString& device, int floorPercent, const QList<OutputDevice>& outputs);

// What the check found: the files that cannot be played, and what is wrong with the output.
struct SoundCheckFinding {
    QList<SoundFileProblem> files;
    QString output;
    bool isEmpty() const { return files.isEmpty() && output.isEmpty(); }
    friend bool operator==(const SoundCheckFinding&, const SoundCheckFinding&) = default;
};

// "Проверка звука: всё в порядке", or how many problems it found.
QString soundCheckSummary(const SoundCheckFinding& finding);
// The problems as the journal notes them, e.g. "Проверка звука: звуковой файл не найден, файл /school/sound/2/end.mp3".
QStringList soundCheckLines(const SoundCheckFinding& finding);
// The one message about all the problems, each with its fix.
QString soundCheckMessage(const SoundCheckFinding& finding);
