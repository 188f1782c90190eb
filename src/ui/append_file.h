#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// Adds bytes at the end of a file, creating it when it is missing, without rewriting what is
// there. Writes only into a regular file of that very name: a symbolic link, a named pipe or a
// folder in its place is refused. Returns the reason when it failed.
std::optional<QString> appendToFile(const QString& path, const QByteArray& bytes);
