#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// Writes a whole file through a temporary file that then replaces it, so a crash or a full disk
// leaves the old file whole. A symbolic link at the path is replaced, never followed: nothing is
// written where the link points. Returns the reason when it failed.
std::optional<QString> writeFileAtomically(const QString& path, const QByteArray& bytes);
