#pragma once

class SingleInstance;

// Creates the six windows in their order; the message window's creation runs the start-up step.
void createWindows();

// The start-up step: the single-instance guard, the sound lists and the stored settings.
// Returns false when another instance runs (the fatal message is then shown).
bool runStartupStep();

// The guard held by this process; null before the start-up step.
SingleInstance* instanceGuard();

// Removes the temporary files of scheme and list saves that a kill cut short, in both scheme
// folders. Only for the one running instance: another one's save in progress would lose its file.
void removeSchemeSaveLeftovers();
