#pragma once

// Makes what is on the screen from the start (the strip, the tray icon, the side panel) and the
// message window, then runs the start-up step. The other windows are made at their first opening.
void createWindows();

// The start-up step: the sound lists and the stored settings.
void runStartupStep();
// Reads the break music's list at the next turn of the event loop: after the first status, which
// the start shows at once, so that the music folder never holds up the first bell.
void readMusicListSoon();

// The program with windows: takes the per-user guard, or hands the command line's request to the
// running instance and ends; then makes the windows and runs. Returns the exit code.
int runDesktop(int argc, char* argv[]);

// Removes the temporary files of scheme and list saves that a kill cut short, in both scheme
// folders. Only for the one running instance: another one's save in progress would lose its file.
void removeSchemeSaveLeftovers();
