/*
 * Runs one libpulse thread for the module and makes or ends client connections on it. Callers hold
 * a LoopLock around newClientContext() and dropContext(), because that thread works on the same
 * objects.
 */
#include "ui/sound/pulse_loop.h"

#include <pulse/context.h>
#include <pulse/operation.h>
#include <pulse/proplist.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>

pa_threaded_mainloop* sharedPulseLoop()
{
    // Initialised once even with several threads calling; a failed start stays null for the rest
    // of the run.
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
    // Must not be reached from a libpulse callback, where the loop's thread already holds this
    // lock.
    if (loop_)
        pa_threaded_mainloop_lock(loop_);
}

LoopLock::~LoopLock()
{
    if (loop_)
        pa_threaded_mainloop_unlock(loop_);
}

pa_context* newClientContext()
{
    pa_threaded_mainloop* loop = sharedPulseLoop();
    if (!loop)
        return nullptr;
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, kClientName);
    // The icon the program's desktop entry names.
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, "zorvik");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, kApplicationId);
    pa_context* context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop), kClientName, properties);
    // The context took its own copy.
    pa_proplist_free(properties);
    return context;
}

void dropContext(pa_context*& context)
{
    if (!context)
        return;
    // Callbacks go first: disconnecting changes the state and would otherwise call into an owner
    // in its destructor.
    pa_context_set_state_callback(context, nullptr, nullptr);
    pa_context_set_subscribe_callback(context, nullptr, nullptr);
    pa_context_disconnect(context);
    pa_context_unref(context);
    context = nullptr;
}

void forget(pa_operation* operation)
{
    if (operation)
        pa_operation_unref(operation);
}
