#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// Adds bytes at the end of a file, creating it when it is missing, without rewriting what is
// there. Writes only into a regular file of that very name: a symbolic link, a named pipe or a
// folder in its place is refused. Returns the reason when it failed.
std::optional<QString> appendToFile(const QString& path, const QByteArray& bytes);
// The same for the file `name` of `folder`, which is made when it is missing. A symbolic link in
// the folder's place is refused too, so nothing is ever written where such a link points.
std::optional<QString> appendToFileIn(const QString& folder, const QString& name, const QByteArray& bytes);
// Removes the regular files of `folder` that are the user's own and whose names `chosen` picks.
// A symbolic link in the folder's place is not followed, and one among its files is left.
void removeOwnFilesIn(const QString& folder, const std::function<bool(const QString&)>& chosen);
