#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class QRandomGenerator;

// The three moments the program announces.
enum class AnnouncementMoment { LessonStart = 0, Break = 1, EndOfLessons = 2 };

// A moment's name as its sound folder and the journal give it: "begin", "peremena" or "end".
QString momentName(AnnouncementMoment moment);
// The moment of such a name; none for any other text.
std::optional<AnnouncementMoment> momentNamed(QStringView name);

// One sound group of the options: a random file of the group's list, or the file selected by name.
struct SoundGroupChoice {
    bool random = false;  // "Случайное"; otherwise "Выбранное"
    QString selectedName; // the selected item's text; empty when nothing is selected
    QStringList files;    // the full paths of every file of the group's folder tree
};

struct AnnouncementOptions {
    bool voice = true;                      // "Голос"; otherwise "Звонок"
    std::array<SoundGroupChoice, 3> groups; // indexed by AnnouncementMoment
    bool breakInsteadOfEnd = false;         // "Перемена вместо окончания уроков"
    int schemeNumber = 0;                   // 1-based position of the scheme in force
    int schemeCount = 0;                    // entries of the scheme list
};

// The sound file to play at `moment` under `programFolder`, or the empty text when nothing plays.
// A random file is drawn from `random`, each file of the list with the same chance.
QString announcementFile(AnnouncementMoment moment, const AnnouncementOptions& options,
                         const QString& programFolder, QRandomGenerator& random);
