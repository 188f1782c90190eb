#pragma once
#include "bells/bell_options.h"
#include "settings/settings_cells.h"

#include <functional>

// The stored options the bells follow, read from their cells: what the settings window shows after
// its start-up load, for a program that has no window. The file lists of `lists` are kept; the
// selected voice file is the stored position in its moment's list.
BellOptions bellOptionsFromCells(const std::function<QString(SettingCell)>& read, const BellOptions& lists);

// Whether the bells follow the cell: a change of it is a change of their options.
bool bellsFollow(SettingCell cell);
