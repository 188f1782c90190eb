#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// Writes a whole file through a temporary file that then replaces it, so a crash or a full disk
// leaves the old file whole. Returns the reason when it failed.
std::optional<QString> writeFileAtomically(const QString& path, const QByteArray& bytes);
