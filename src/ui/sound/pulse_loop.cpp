#include "ui/sound/pulse_loop.h"

#include <pulse/proplist.h>
#include <pulse/thread-mainloop.h>

pa_threaded_mainloop* sharedPulseLoop()
{
    static pa_threaded_mainloop* const loop = [] {
        pa_threaded_mainloop* started = pa_threaded_mainloop_new();
        if (started && pa_threaded_mainloop_start(started) < 0) {
            pa_threaded_mainloop_free(started);
            started = nullptr;
        }
        return started;
    }();
    return loop;
}

LoopLock::LoopLock(pa_threaded_mainloop* loop) : loop_(loop)
{
    if (loop_)
        pa_threaded_mainloop_lock(loop_);
}

LoopLock::~LoopLock()
{
    if (loop_)
        pa_threaded_mainloop_unlock(loop_);
}

pa_proplist* clientProperties()
{
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Зорвик");
    // The icon the program's desktop entry names.
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, "zorvik");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, kApplicationId);
    return properties;
}
