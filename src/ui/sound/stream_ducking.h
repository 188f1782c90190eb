#pragma once
#include "ui/sound/lowered_streams.h"

#include <QList>

struct pa_context;
struct pa_operation;
struct pa_sink_input_info;

// The other programs' playback on one output, lowered while a bell sounds and set back after it,
// through the streams' own volumes, which every sound server of the pulse protocol has (a ducking
// module may be absent). The program's own streams, of any of its instances, are never lowered. A
// stream is set back only while it still has the volume it was given, so that a volume the user
// changed in between stays.
//
// Everything is called under the main loop's lock.
class StreamDucking {
public:
    // Lowers the streams on `sink` to `percent` of their volume, once they are listed; the record
    // is written before.
    void lower(pa_context* context, uint32_t sink, int percent);
    // Sets back what was lowered, or stops a lowering still under way.
    void restore(pa_context* context);

private:
    void listed(pa_context* context, const pa_sink_input_info* input, int eol);
    static void inputListed(pa_context* context, const pa_sink_input_info* input, int eol, void* self);

    pa_operation* listing_ = nullptr;
    uint32_t sink_ = 0;
    int percent_ = 100;
    QList<LoweredStream> lowered_;
};

// Sets back the streams of the record, each only while it still has the volume it was given, and
// removes the record.
void setBackLoweredStreams(pa_context* context, const QList<LoweredStream>& streams);
