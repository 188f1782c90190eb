#pragma once
// The words of the command line that the program answers by itself, before any instance starts.
#include <QStringList>
#include <optional>

// The text that --help or --version print, or nothing for any other command line.
std::optional<QString> commandLineAnswer(const QStringList& words);
