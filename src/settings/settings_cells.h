#pragma once
#include <QString>

// One cell of the settings table: column and row id.
struct SettingCell {
    const char* column;
    int id;
};

// Every cell the program uses, by its meaning. Their template numbers and bounds are beside them in
// settings_cells.cpp, which lists every one of them.
namespace Cells {
inline constexpr SettingCell outputDevice{"set_1", 1};
inline constexpr SettingCell volumeFloor{"set_1", 2};
// Only "0" is off: a file that lacks the row (read while another program holds it) keeps it on.
inline constexpr SettingCell lowerOtherSound{"set_1", 10};
inline constexpr SettingCell serverAddress{"set_1", 3};
inline constexpr SettingCell serverPort{"set_1", 4};
inline constexpr SettingCell announcements{"set_1", 5};
inline constexpr SettingCell voice{"set_1", 6};
inline constexpr SettingCell localSchemes{"set_1", 7};
inline constexpr SettingCell whiteText{"set_1", 8};
inline constexpr SettingCell sidePanel{"set_1", 9};
inline constexpr SettingCell announcementVolume{"set_2", 1};
inline constexpr SettingCell musicVolume{"set_2", 2};
inline constexpr SettingCell beginRandom{"set_2", 3};
inline constexpr SettingCell beginIndex{"set_2", 4};
inline constexpr SettingCell breakRandom{"set_2", 5};
inline constexpr SettingCell breakIndex{"set_2", 6};
inline constexpr SettingCell endRandom{"set_2", 7};
inline constexpr SettingCell endIndex{"set_2", 8};
inline constexpr SettingCell statusWindow{"set_2", 9};
inline constexpr SettingCell breakMusic{"set_3", 1};
inline constexpr SettingCell zeroLesson{"set_3", 2};
inline constexpr SettingCell breakInsteadOfEnd{"set_3", 3};
inline constexpr SettingCell autostart{"set_3", 4};
inline constexpr SettingCell schemesInTurn{"set_3", 5};
inline constexpr SettingCell columnWidth{"set_3", 6};
inline constexpr SettingCell classCapacity{"set_3", 7};
inline constexpr SettingCell lessonCapacity{"set_3", 8};
inline constexpr SettingCell capacityResetDate{"set_3", 9};
} // namespace Cells

// The cells one by one, for what holds a value of each: index 0 to cellCount() - 1.
int cellCount();
SettingCell cellAt(int index);
int cellIndex(SettingCell cell);

// The template's value of a numeric cell, used when a stored value does not convert.
int templateNumber(SettingCell cell);

// The text of a numeric cell as a number, or the template's value when it is empty or junk.
int cellNumber(const QString& text, SettingCell cell);
// The same within the cell's bounds, for a cell that has some.
int boundedCellNumber(const QString& text, SettingCell cell);

inline bool operator==(SettingCell a, SettingCell b) { return cellIndex(a) == cellIndex(b); }

// On/off cells: exactly "1" is on.
inline bool isOn(const QString& text) { return text == u"1"; }
inline QString onOff(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
