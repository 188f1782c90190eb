/*
 * Picks what this start does: print an answer and end, ring without a display, or run the desktop
 * program.
 */
#include "app/command_line.h"
#include "app/headless.h"
#include "app/startup.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

int main(int argc, char* argv[])
{
    QStringList words;
    for (int i = 1; i < argc; ++i)
        words.append(QString::fromLocal8Bit(argv[i]));
    if (const auto answer = commandLineAnswer(words)) {
        std::printf("%s", qPrintable(*answer));
        return 0;
    }
    // Found at any position, but only as a whole word.
    if (std::find(argv + 1, argv + argc, std::string_view("--headless")) != argv + argc)
        return runHeadless(argc, argv);
    return runDesktop(argc, argv);
}
