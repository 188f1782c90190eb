#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// The first `maxBytes` of the file at `path`, when it is a regular file (or a link to one). A
// FIFO, a device or a folder in its place is not read: opening a FIFO to read waits for a writer,
// for ever, and a device may never end.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes);
