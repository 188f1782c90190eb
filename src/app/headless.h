#pragma once

// Runs the bells with no display, for the computer that drives a school's loudspeakers: the
// announcements, the break music and the server's schemes as the stored settings say, the status
// on the standard output once a minute and every bell as the journal records it. Returns the exit
// code.
int runHeadless(int argc, char* argv[]);
