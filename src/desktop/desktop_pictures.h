#pragma once
// The pictures of the tray icon and the side panel, drawn by the program itself.
#include <QIcon>
#include <QPixmap>

// The program's bell on a blue disc, the same picture as logo.ico, at the usual tray sizes.
QIcon builtInLogo();
// The same picture at one size (the menu entry's icons are made from it).
QPixmap logoPixmap(int size);

// The side panel's buttons.
enum class PanelButton { Timetable, Menu, Bells };
inline constexpr QSize kPanelButtonSize(105, 100);
// How much of a button's right side stays on the screen while the panel is in: its caption keeps off it.
inline constexpr int kPanelSliver = 8;
QPixmap panelButtonPicture(PanelButton button);
