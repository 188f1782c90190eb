#include "settings/settings_cells.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {
constexpr int kUnbounded = -1; // no bounds beyond what the text holds

// What the program knows of a cell beside its meaning (Cells): the template's number for a numeric
// cell, and the bounds its number is kept in. Keep in step with assets/data.sql.
struct CellRule {
    SettingCell cell;
    int templateNumber = 0;
    int min = kUnbounded;
    int max = kUnbounded;
};
constexpr CellRule kCellRules[] = {
    {Cells::outputDevice},
    {Cells::volumeFloor, 0, 0, 100},
    {Cells::lowerOtherSound},
    {Cells::serverAddress},
    {Cells::serverPort},
    {Cells::announcements},
    {Cells::voice},
    {Cells::localSchemes},
    {Cells::whiteText},
    {Cells::sidePanel},
    {Cells::announcementVolume, 80, 0, 100},
    {Cells::musicVolume, 50, 0, 100},
    {Cells::beginRandom},
    {Cells::beginIndex},
    {Cells::breakRandom},
    {Cells::breakIndex},
    {Cells::endRandom},
    {Cells::endIndex},
    {Cells::statusWindow},
    {Cells::breakMusic},
    {Cells::zeroLesson},
    {Cells::breakInsteadOfEnd},
    {Cells::autostart},
    {Cells::schemesInTurn},
    // The timetable's column width, in the steps of its slider in the settings window.
    {Cells::columnWidth, 75, 55, 100},
    {Cells::classCapacity, 17},
    {Cells::lessonCapacity, 6},
    {Cells::capacityResetDate},
};

const CellRule& ruleOf(SettingCell cell) { return kCellRules[cellIndex(cell)]; }
} // namespace

int cellCount() { return static_cast<int>(std::size(kCellRules)); }

SettingCell cellAt(int index) { return kCellRules[index].cell; }

int cellIndex(SettingCell cell)
{
    const auto found = std::find_if(std::begin(kCellRules), std::end(kCellRules), [cell](const CellRule& rule) {
        return rule.cell.id == cell.id && std::strcmp(rule.cell.column, cell.column) == 0;
    });
    Q_ASSERT(found != std::end(kCellRules));
    return static_cast<int>(found - std::begin(kCellRules));
}

int templateNumber(SettingCell cell) { return ruleOf(cell).templateNumber; }

int cellNumber(const QString& text, SettingCell cell)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : templateNumber(cell);
}

int boundedCellNumber(const QString& text, SettingCell cell)
{
    const CellRule& rule = ruleOf(cell);
    const int value = cellNumber(text, cell);
    return rule.min == kUnbounded ? value : std::clamp(value, rule.min, rule.max);
}
