#pragma once
#include "bells/announcement_choice.h"

#include <QString>
#include <QStringList>
#include <array>

// The options the bells follow, as the settings hold them. The bell engine reads this value and
// nothing else of the settings; the settings window changes it as the user changes a control.
struct BellOptions {
    bool announcements = false;     // "Оповещение"
    bool voice = true;              // "Голос"; otherwise "Звонок"
    bool statusWindow = false;      // "Информация на панели задач"
    bool breakMusic = false;        // "Музыка во время перемены"
    bool schemesInTurn = false;     // "Проигрывать схемы по порядку"
    bool breakInsteadOfEnd = false; // "Перемена вместо окончания уроков"
    bool firstLessonIsZero = false; // "Есть нулевой урок": lessons are numbered from 0
    int announcementVolume = 100;   // 0..100
    int musicVolume = 100;          // 0..100
    QString outputDevice;           // "Устройство вывода": the sound server's name; empty: its default
    int volumeFloor = 0;            // "Не тише … %": 0..100, 0 leaves the output alone
    bool lowerOtherSound = true;    // "Приглушать другие звуки": other programs quieter while a bell sounds
    // Per moment (lesson start, break, end of lessons): a random file, or the one selected by name.
    std::array<bool, 3> randomFile{};
    std::array<QString, 3> selectedFile;
    QStringList musicFiles;               // music files, full paths
    std::array<QStringList, 3> voiceFiles; // voice files per moment, full paths
};

// The choice of an announcement file for the scheme in force.
inline AnnouncementOptions announcementOptions(const BellOptions& o, int schemeNumber, int schemeCount)
{
    AnnouncementOptions a;
    a.voice = o.voice;
    for (int i = 0; i < 3; ++i)
        a.groups[i] = {o.randomFile[i], o.selectedFile[i], o.voiceFiles[i]};
    a.breakInsteadOfEnd = o.breakInsteadOfEnd;
    a.schemeNumber = schemeNumber;
    a.schemeCount = schemeCount;
    return a;
}
