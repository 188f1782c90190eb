#pragma once
// The tray icon and its menu, and the three ways into the program's windows that the menu shares
// with the side panel.
#include <QIcon>
#include <QObject>

class QAction;
class QMenu;
class QSystemTrayIcon;

// The tray icon with its menu, made with the status strip, which owns it.
class TrayMenu : public QObject {
    Q_OBJECT
public:
    explicit TrayMenu(QObject* owner);

    // The hint's lines below the program's name: the server's note and the sound check's finding.
    void setServerNote(const QString& note);
    void setSoundCheckSummary(const QString& summary);
    // The timetable and the menu exist only on the school server.
    void enableServerItems(bool on);
    bool isOpen() const { return open_; }
    // Where the desktop has no tray, the user is told once how to reach the settings.
    void tellWhereTheSettingsAreWithoutTray();

    QSystemTrayIcon* icon() const { return icon_; }
    QMenu* menu() const { return menu_; }
    QAction* timetableItem() const { return timetableItem_; }
    QAction* menuItem() const { return menuItem_; }
    QAction* exitItem() const { return exitItem_; }

signals:
    // The menu opened or closed.
    void openChanged(bool open);

private:
    void setOpen(bool open);
    void showHint();

    QSystemTrayIcon* icon_;
    QMenu* menu_;
    QAction* timetableItem_;
    QAction* menuItem_;
    QAction* exitItem_;
    bool open_ = false;
    QString serverNote_;
    QString soundCheckSummary_;
};

// The tray's picture: the icon file, or the built-in drawing when the file is missing or unreadable.
QIcon trayImage(const QString& path);

// The click handler of every menu item: runs the action of the item by its name.
void trayActionChosen(const QAction* sender);
// A double click on the icon opens the full settings window.
void trayDoubleClicked();

// Ends the program as "Выход" does.
void endProgram();

// Today's timetable and today's menu in the timetable window.
void showTimetableWindow();
void showMenuWindow();
