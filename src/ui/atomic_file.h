#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// Writes a whole file through a temporary file that then replaces it, so a crash or a full disk
// leaves the old file whole. A symbolic link at the path is replaced, never followed: nothing is
// written where the link points. Returns the reason when it failed.
std::optional<QString> writeFileAtomically(const QString& path, const QByteArray& bytes);

// Removes the temporary files that saves killed before their end left in `folder`: the name of a
// file ending in `savedSuffix` (such as ".ini") followed by a dot and six ASCII letters or digits. Call it only while no other save into the folder can be running.
void removeSaveLeftovers(const QString& folder, const QString& savedSuffix);
