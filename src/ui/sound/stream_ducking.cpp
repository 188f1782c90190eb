#include "ui/sound/stream_ducking.h"

#include "ui/sound/pulse_loop.h"

#include <cstring>
#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/thread-mainloop.h>

namespace {
bool isOwnStream(const pa_sink_input_info& input)
{
    const char* id = pa_proplist_gets(input.proplist, PA_PROP_APPLICATION_ID);
    return id && std::strcmp(id, kApplicationId) == 0;
}

// Answers the look-up of one stream: it is set back while it still has the lowered volume.
void setBackIfStillLowered(pa_context* context, const pa_sink_input_info* input, int eol, void* stream)
{
    auto* lowered = static_cast<LoweredStream*>(stream);
    if (eol != 0) {
        delete lowered;
        return;
    }
    if (input && pa_cvolume_equal(&input->volume, &lowered->lowered))
        forget(pa_context_set_sink_input_volume(context, lowered->index, &lowered->before, nullptr, nullptr));
}

// The record of a run that ended in the middle of a bell, set back once the server is reached.
void recordedStreamsOnReady(pa_context* context, void*)
{
    if (pa_context_get_state(context) != PA_CONTEXT_READY)
        return;
    setBackLoweredStreams(context, readLoweredStreams());
    // The connection stays until the end of the run: the volumes are set on its way.
    pa_context_set_state_callback(context, nullptr, nullptr);
}
} // namespace

void StreamDucking::lower(pa_context* context, uint32_t sink, int percent)
{
    if (percent >= 100 || listing_)
        return;
    sink_ = sink;
    percent_ = percent;
    lowered_.clear();
    listing_ = pa_context_get_sink_input_info_list(context, &StreamDucking::inputListed, this);
}

void StreamDucking::restore(pa_context* context)
{
    if (listing_) {
        pa_operation_cancel(listing_);
        pa_operation_unref(std::exchange(listing_, nullptr));
    }
    if (!lowered_.isEmpty() && context && pa_context_get_state(context) == PA_CONTEXT_READY)
        setBackLoweredStreams(context, std::exchange(lowered_, {}));
}

void StreamDucking::listed(pa_context* context, const pa_sink_input_info* input, int eol)
{
    if (eol == 0) {
        if (input && input->sink == sink_ && input->has_volume && input->volume_writable && !isOwnStream(*input)) {
            LoweredStream s{input->index, input->volume, input->volume};
            pa_sw_cvolume_multiply_scalar(&s.lowered, &input->volume, pa_volume_t(qint64(PA_VOLUME_NORM) * percent_ / 100));
            lowered_.append(s);
        }
        return;
    }
    pa_operation_unref(std::exchange(listing_, nullptr));
    // Nothing is lowered that could not be set back after a crash.
    if (lowered_.isEmpty() || !writeLoweredStreams(lowered_)) {
        lowered_.clear();
        return;
    }
    for (const LoweredStream& s : lowered_)
        forget(pa_context_set_sink_input_volume(context, s.index, &s.lowered, nullptr, nullptr));
}

void StreamDucking::inputListed(pa_context* context, const pa_sink_input_info* input, int eol, void* self)
{
    static_cast<StreamDucking*>(self)->listed(context, input, eol);
}

void setBackLoweredStreams(pa_context* context, const QList<LoweredStream>& streams)
{
    for (const LoweredStream& s : streams) {
        auto* stream = new LoweredStream(s);
        if (pa_operation* lookUp = pa_context_get_sink_input_info(context, s.index, &setBackIfStillLowered, stream))
            pa_operation_unref(lookUp);
        else
            delete stream;
    }
    removeLoweredStreamsRecord();
}

// The module's export for the start (kRestoreLoweredStreamsSymbol): the streams a run that died in the
// middle of a bell left lowered are set back.
extern "C" Q_DECL_EXPORT void zorvik_restore_lowered_streams()
{
    pa_threaded_mainloop* loop = sharedPulseLoop();
    if (!loop || readLoweredStreams().isEmpty())
        return;
    LoopLock lock(loop);
    pa_context* context = newClientContext();
    if (!context)
        return;
    pa_context_set_state_callback(context, &recordedStreamsOnReady, nullptr);
    pa_context_connect(context, nullptr, PA_CONTEXT_NOFLAGS, nullptr);
}
