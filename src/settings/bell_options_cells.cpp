#include "settings/bell_options_cells.h"

#include "app/paths.h"

namespace {
struct GroupCells {
    SettingCell random;
    SettingCell index;
};
constexpr GroupCells kGroups[] = {{Cells::beginRandom, Cells::beginIndex},
                                  {Cells::breakRandom, Cells::breakIndex},
                                  {Cells::endRandom, Cells::endIndex}};
} // namespace

BellOptions bellOptionsFromCells(const std::function<QString(SettingCell)>& read, const BellOptions& lists)
{
    BellOptions o = lists;
    o.announcements = isOn(read(Cells::announcements));
    o.voice = isOn(read(Cells::voice));
    o.statusWindow = isOn(read(Cells::statusWindow));
    o.breakMusic = isOn(read(Cells::breakMusic));
    o.schemesInTurn = isOn(read(Cells::schemesInTurn));
    o.breakInsteadOfEnd = isOn(read(Cells::breakInsteadOfEnd));
    o.firstLessonIsZero = isOn(read(Cells::zeroLesson));
    o.announcementVolume = std::clamp(cellNumber(read(Cells::announcementVolume), Cells::announcementVolume), 0, 100);
    o.musicVolume = std::clamp(cellNumber(read(Cells::musicVolume), Cells::musicVolume), 0, 100);
    o.outputDevice = read(Cells::outputDevice).trimmed();
    o.volumeFloor = std::clamp(cellNumber(read(Cells::volumeFloor), Cells::volumeFloor), 0, 100);
    o.lowerOtherSound = read(Cells::lowerOtherSound) != u"0";
    for (int i = 0; i < 3; ++i) {
        o.randomFile[i] = isOn(read(kGroups[i].random));
        bool isNumber = false;
        const int index = read(kGroups[i].index).trimmed().toInt(&isNumber);
        // As in the window: a stored position that names no file leaves the first one selected.
        const int valid = isNumber && index >= 0 && index < o.voiceFiles[i].size() ? index : 0;
        o.selectedFile[i] = withoutTrailingSlash(o.voiceFiles[i].value(valid));
    }
    return o;
}
