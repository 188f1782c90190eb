/*
 * Turns the stored setting cells into the options the bells follow, without a window. The caller
 * supplies the reading function and the file lists; the lists are copied first and each cell is
 * then laid over the copy. bellsFollow answers from a table of the same cells, so an option added
 * to one has to be added to the other.
 */
#include "settings/bell_options_cells.h"

#include "app/paths.h"

#include <algorithm>
#include <iterator>

namespace {
struct GroupCells {
    SettingCell random;
    SettingCell index;
};
// The order is that of the moments in voiceFiles, randomFile and selectedFile: begin, break, end.
constexpr GroupCells kGroups[] = {{Cells::beginRandom, Cells::beginIndex},
                                  {Cells::breakRandom, Cells::breakIndex},
                                  {Cells::endRandom, Cells::endIndex}};
constexpr SettingCell kBellCells[] = {
    Cells::announcements, Cells::voice,       Cells::statusWindow,   Cells::breakMusic,      Cells::schemesInTurn,
    Cells::breakInsteadOfEnd, Cells::zeroLesson, Cells::announcementVolume, Cells::musicVolume, Cells::outputDevice, Cells::volumeFloor,
    Cells::lowerOtherSound, Cells::beginRandom, Cells::beginIndex, Cells::breakRandom, Cells::breakIndex,
    Cells::endRandom,     Cells::endIndex};
} // namespace

bool bellsFollow(SettingCell cell)
{
    return std::find(std::begin(kBellCells), std::end(kBellCells), cell) != std::end(kBellCells);
}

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
    o.announcementVolume = boundedCellNumber(read(Cells::announcementVolume), Cells::announcementVolume);
    o.musicVolume = boundedCellNumber(read(Cells::musicVolume), Cells::musicVolume);
    o.outputDevice = read(Cells::outputDevice).trimmed();
    o.volumeFloor = boundedCellNumber(read(Cells::volumeFloor), Cells::volumeFloor);
    // Anything but "0" counts as on, so an empty cell turns this option on.
    o.lowerOtherSound = read(Cells::lowerOtherSound) != u"0";
    for (int i = 0; i < 3; ++i) {
        o.randomFile[i] = isOn(read(kGroups[i].random));
        bool isNumber = false;
        // With three files, "2" selects the last one, while "3", "-1" and an empty cell all fall
        // back to 0.
        const int index = read(kGroups[i].index).trimmed().toInt(&isNumber);
        // As in the window: a stored position that names no file leaves the first one selected.
        const int valid = isNumber && index >= 0 && index < o.voiceFiles[i].size() ? index : 0;
        // For an empty list value(0) gives an empty string instead of reading past the end.
        o.selectedFile[i] = withoutTrailingSlash(o.voiceFiles[i].value(valid));
    }
    return o;
}
