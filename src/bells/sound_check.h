#pragma once
#include "bells/bell_options.h"
#include "ui/sound_file_check.h"

#include <QList>
#include <QString>
#include <QStringList>

// Every sound file a bell may play under these options, whatever the day and the scheme: the
// selected file of each moment, every file of a group played at random, and the break music when it
// is on. Nothing while announcements are off. Sorted, each once.
QStringList filesTheBellsMayPlay(const BellOptions& options, const QString& programFolder);

// "Проверка звука: всё в порядке", or how many problems it found.
QString soundCheckSummary(qsizetype problems);
// A problem as the journal notes it, e.g. "Проверка звука: файл /school/sound/2/end.mp3 не найден".
QString soundCheckLine(const SoundFileProblem& problem);
// The one message about all the problems, each with its fix.
QString soundCheckMessage(const QList<SoundFileProblem>& problems);
