#pragma once
// The tray icon and its menu, and the three ways into the program's windows that the menu shares
// with the side panel.
#include <QIcon>

class QAction;

// Makes the tray icon with its menu; part of the status window's creation. Where the desktop
// offers no tray, the user is told once, in the message window, how to reach the settings.
void createTrayIcon();

// The tray's picture: the icon file, or the built-in drawing when the file is missing or unreadable.
QIcon trayImage(const QString& path);

// The click handler of every menu item: runs the action of the item by its name.
void trayActionChosen(const QAction* sender);
// A double click on the icon opens the full settings window.
void trayDoubleClicked();
// The placement tick pauses while the menu is open.
void trayMenuOpening();
void trayMenuClosed();

// Ends the program as "Выход" does.
void endProgram();

// Today's timetable and today's menu in the timetable window.
void showTimetableWindow();
void showMenuWindow();
