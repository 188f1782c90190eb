#include "settings/settings_cells.h"

#include <cstring>

namespace {
struct NumberDefault {
    SettingCell cell;
    int value;
};
// Keep in step with assets/data.sql.
constexpr NumberDefault kNumberDefaults[] = {
    {Cells::announcementVolume, 80}, {Cells::musicVolume, 50}, {Cells::beginIndex, 0},
    {Cells::breakIndex, 0},          {Cells::endIndex, 0},     {Cells::columnWidth, 75},
    {Cells::classCapacity, 17},      {Cells::lessonCapacity, 6},    {Cells::volumeFloor, 0},
};
} // namespace

int templateNumber(SettingCell cell)
{
    for (const auto& d : kNumberDefaults)
        if (d.cell.id == cell.id && std::strcmp(d.cell.column, cell.column) == 0)
            return d.value;
    return 0;
}

int cellNumber(const QString& text, SettingCell cell)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : templateNumber(cell);
}
