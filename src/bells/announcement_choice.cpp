#include "bells/announcement_choice.h"

#include <QRandomGenerator>

namespace {
struct MomentFiles {
    const char16_t* voiceFolder; // under sound/1
    const char16_t* bell;        // under sound/2
};
constexpr MomentFiles kFiles[] = {
    {u"begin", u"begin.mp3"},
    {u"peremena", u"peremena.mp3"},
    {u"end", u"end.mp3"},
};

int index(AnnouncementMoment moment)
{
    return int(moment);
}

// Whose voice options the moment follows: the end of lessons takes the break's while a later scheme
// of the list is still to come that day.
AnnouncementMoment voiceMoment(AnnouncementMoment moment, const AnnouncementOptions& options)
{
    const bool breakInstead = moment == AnnouncementMoment::EndOfLessons && options.breakInsteadOfEnd &&
                              options.schemeNumber != options.schemeCount;
    return breakInstead ? AnnouncementMoment::Break : moment;
}

QString voiceFile(AnnouncementMoment moment, const AnnouncementOptions& options, const QString& programFolder,
                  QRandomGenerator& random)
{
    const SoundGroupChoice& group = options.groups[index(moment)];
    if (group.random)
        return group.files.isEmpty() ? QString() : group.files.at(random.bounded(int(group.files.size())));
    if (group.selectedName.isEmpty())
        return {};
    // The selection is a bare name: a file from a subfolder is looked for in the folder itself.
    return programFolder + u"/sound/1/" + QString::fromUtf16(kFiles[index(moment)].voiceFolder) + u'/' +
           group.selectedName;
}
} // namespace

QString announcementFile(AnnouncementMoment moment, const AnnouncementOptions& options,
                         const QString& programFolder, QRandomGenerator& random)
{
    if (!options.voice)
        return programFolder + u"/sound/2/" + QString::fromUtf16(kFiles[index(moment)].bell);
    return voiceFile(voiceMoment(moment, options), options, programFolder, random);
}

QString momentName(AnnouncementMoment moment)
{
    switch (moment) {
    case AnnouncementMoment::LessonStart:
        return QStringLiteral("begin");
    case AnnouncementMoment::Break:
        return QStringLiteral("peremena");
    default:
        return QStringLiteral("end");
    }
}

std::optional<AnnouncementMoment> momentNamed(QStringView name)
{
    for (AnnouncementMoment m : {AnnouncementMoment::LessonStart, AnnouncementMoment::Break,
                                 AnnouncementMoment::EndOfLessons})
        if (name == momentName(m))
            return m;
    return std::nullopt;
}
