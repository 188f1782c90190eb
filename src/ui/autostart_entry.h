#pragma once
// Autostart on a freedesktop session: desktop entries in the autostart folders, which the session
// starts at login.
#include <QString>
#include <optional>

// What an entry starts, from where, and with which picture.
struct DesktopEntry {
    QString name;
    QString executable; // absolute path
    QString workingFolder;
    QString icon; // absolute path of an image
};

namespace AutostartEntry {
// The autostart folder named "Startup" (the user's: $XDG_CONFIG_HOME/autostart, by default
// ~/.config/autostart) or "Common Startup" (every user's: /etc/xdg/autostart), without a trailing
// separator; empty for any other name or when the user's home is unknown.
QString folder(const QString& name);

// The text of a desktop entry that starts the executable in its working folder.
QString text(const DesktopEntry& entry);

// One argument of the Exec line, quoted and escaped as desktop entries require.
QString execArgument(const QString& argument);

// Writes the entry afresh; the reason when it could not be written.
std::optional<QString> write(const QString& path, const DesktopEntry& entry);

// Copies the file unless the target exists, making the target's folder when missing. True when
// the target now holds the copy.
bool copyWithoutOverwrite(const QString& from, const QString& to);

// Deletes the file; true when it is gone.
bool remove(const QString& path);
} // namespace AutostartEntry
