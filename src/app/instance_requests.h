#pragma once
// What a start of the program asks for on its command line. The first instance does it after its
// start; a later start hands it to the running instance and ends, and a plain later start opens the
// running instance's settings.
#include <QStringList>

class SingleInstance;

// The name of the per-user guard of the program with windows and of the bells without a display.
inline constexpr char16_t kInstanceName[] = u"My_Vedal_Zvonok";
// Held by the bells without a display beside the guard, while they ring.
inline constexpr char16_t kServiceName[] = u"My_Vedal_Zvonok_service";

// Whether the words (the command line after the program's name) are a request this program knows,
// with the argument it takes.
bool isRequest(const QStringList& words);
// A request that only a running instance can do (--quit, --ring) ends a start that finds none:
// its exit code then, or -1 when the request starts the program.
int exitCodeWithoutInstance(const QStringList& words);
// Does the request in the running instance, whose windows exist.
void runRequest(const QStringList& words);
// Does the request in the program without windows; false when it needs a window.
bool runWindowlessRequest(const QStringList& words);
// The lines of --help.
QString requestUsage();

// A start that finds no private folder for the guard could ring beside a running instance: it says
// so and must end. True then.
bool refusedWithoutGuard();

// A later start: hands its words to the running instance, waiting while that one still starts, and
// with --quit until it has ended. Returns the exit code, or -1 when the running instance ended
// meanwhile, or was the bells without a display and let a start with a window take the bells over,
// and this start now holds the guard.
int handOver(SingleInstance& guard, const QStringList& words);
