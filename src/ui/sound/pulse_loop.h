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

struct pa_context;
struct pa_operation;
// An operation whose end nobody waits for.
void forget(pa_operation* operation);
// Under the lock: forgets the connection and its callbacks, and sets `context` to nothing.
void dropContext(pa_context*& context);

// The client's name on the sound server, as its volume controls show it.
inline constexpr char kClientName[] = "Зорвик";

// A new connection of the program on the shared main loop, not yet connected, carrying the program's
// name, icon and id, as volume mixers show them; nothing where it cannot be made.
pa_context* newClientContext();
