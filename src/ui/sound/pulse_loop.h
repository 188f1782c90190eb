#pragma once
struct pa_threaded_mainloop;

// The one libpulse main loop thread of the sound module, shared by every player's output and the
// list of outputs; started at the first use and kept to the end of the run. Nothing where it cannot
// start.
pa_threaded_mainloop* sharedPulseLoop();

// Holds the main loop's lock for a scope of the owner's thread; without a main loop no other thread
// touches the caller's objects.
class LoopLock {
public:
    explicit LoopLock(pa_threaded_mainloop* loop);
    ~LoopLock();
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

private:
    pa_threaded_mainloop* loop_;
};

// The program's id on the sound server, by which its own streams are known.
inline constexpr char kApplicationId[] = "org.zorvik.zorvik";

struct pa_proplist;
// The client's properties every connection of the program carries: its name and icon, as volume
// mixers show them. The caller frees it.
pa_proplist* clientProperties();
