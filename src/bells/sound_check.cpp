/*
 * Collects the sound files that the bell options can lead to, checks whether the chosen output can
 * be heard, and words a finding in three forms: a short summary, separate lines and one message.
 * The finding holds file problems and at most one output problem, whose text is a fragment without
 * a heading so that lines and message can each put their own start before it.
 */
#include "bells/sound_check.h"

#include "bells/bell_journal.h"

#include <QRandomGenerator>
#include <QStringBuilder>
#include <algorithm>

namespace {
constexpr AnnouncementMoment kMoments[] = {AnnouncementMoment::LessonStart, AnnouncementMoment::Break,
                                           AnnouncementMoment::EndOfLessons};

BellOutcome outcomeOf(const SoundFileProblem& p)
{
    // Every problem other than a missing file is reported as undecodable.
    return p.problem == MediaPlayer::Problem::FileMissing ? BellOutcome::FileMissing : BellOutcome::Undecodable;
}
} // namespace

QStringList filesTheBellsMayPlay(const BellOptions& options, const QString& programFolder)
{
    // With announcements off nothing is listed, not even break music.
    if (!options.announcements)
        return {};
    QStringList files;
    // A random choice draws from a group's files, all of which are listed below.
    QRandomGenerator anyDraw;
    // The end of lessons follows the break's options while a later scheme follows, its own after the last.
    for (const int schemeCount : {1, 2})
        for (const AnnouncementMoment moment : kMoments)
            files << announcementFile(moment, announcementOptions(options, 1, schemeCount), programFolder, anyDraw);
    // Where a group plays at random, its whole list is added, so the check does not depend on
    // which file was drawn above.
    for (int group = 0; group < 3; ++group)
        if (options.voice && options.randomFile[group])
            files << options.voiceFiles[group];
    if (options.breakMusic)
        files << options.musicFiles;
    // Different moments can yield the same file or an empty name; sorting also gives the list a
    // steady order.
    files.removeAll(QString());
    files.sort();
    files.removeDuplicates();
    return files;
}

QString outputProblem(const QString& device, int floorPercent, const QList<OutputDevice>& outputs)
{
    // With no device chosen or no outputs listed there is nothing to compare, so no problem is
    // reported.
    if (device.isEmpty() || outputs.isEmpty())
        return {};
    const auto chosen = std::find_if(outputs.cbegin(), outputs.cend(),
                                     [&device](const OutputDevice& o) { return o.name == device; });
    if (chosen == outputs.cend())
        return QStringLiteral("устройство вывода «%1» отключено. Подключите его или выберите другое в настройках "
                              "в поле «Устройство вывода».")
            .arg(device);
    // A muted device counts as a problem only without a volume floor: a floor of 30 passes, 0 does
    // not.
    if (chosen->muted && floorPercent <= 0)
        return QStringLiteral("звук устройства вывода «%1» выключен. Включите его или задайте в настройках "
                              "громкость «Не тише … %».")
            .arg(chosen->description);
    return {};
}

QString soundCheckSummary(const SoundCheckFinding& finding)
{
    // Two bad files and an output problem make 2 + 1 = 3.
    const qsizetype problems = finding.files.size() + (finding.output.isEmpty() ? 0 : 1);
    if (problems == 0)
        return QStringLiteral("Проверка звука: всё в порядке");
    return QStringLiteral("Проверка звука: проблем — %1").arg(problems);
}

QStringList soundCheckLines(const SoundCheckFinding& finding)
{
    QStringList lines;
    // Both values go into one arg call, so a "%1" or "%2" inside a file name is not replaced in
    // turn.
    for (const SoundFileProblem& p : finding.files)
        lines << QStringLiteral("Проверка звука: %1, файл %2").arg(outcomeText(outcomeOf(p)), p.file);
    if (!finding.output.isEmpty())
        lines << u"Проверка звука: " + finding.output;
    return lines;
}

QString soundCheckMessage(const SoundCheckFinding& finding)
{
    // The heading is written even for an empty finding, so callers must check for problems first.
    QString message = QStringLiteral("Проверка звука нашла проблемы, звонки могут не прозвучать:");
    for (const SoundFileProblem& p : finding.files)
        message += u"\n— " % outcomeText(outcomeOf(p)) % u": " % p.file % u". " %
                   outcomeAdvice(outcomeOf(p), p.file);
    if (!finding.output.isEmpty())
        message += u"\n— " + finding.output;
    return message;
}
