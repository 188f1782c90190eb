#include "ui/sound/pulse_output.h"

#include "ui/sound/pulse_loop.h"

#include <QTimer>
#include <algorithm>
#include <cmath>
#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

namespace {
// The server's buffer for the stream. A volume change is heard after it, so it stays short.
constexpr pa_usec_t kOutputBufferUs = 200'000;
// Waited after the last sample reached the sound card's buffer, besides the latency the server
// reports, before the sound counts as heard.
constexpr int kDrainMarginMs = 50;

// The server's default output, by the name both PulseAudio and PipeWire's pulse layer resolve.
constexpr char kDefaultSink[] = "@DEFAULT_SINK@";
} // namespace

PulseOutput::PulseOutput(QObject* parent) : QObject(parent), loop_(sharedPulseLoop()) {}

PulseOutput::~PulseOutput()
{
    LoopLock lock(loop_);
    dropStream();
    dropContext(context_);
}

void PulseOutput::openStream(int sampleRate, int channels)
{
    streamOpen_ = true;
    if (!loop_) {
        post([this] { fail(); });
        return;
    }
    LoopLock lock(loop_);
    dropStream();
    spec_ = {PA_SAMPLE_S16LE, uint32_t(sampleRate), uint8_t(channels)};
    streamWanted_ = true;
    if (!context_ || !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)))
        connectContext(); // the stream follows when the connection is ready
    else if (pa_context_get_state(context_) == PA_CONTEXT_READY)
        createStream();
}

void PulseOutput::setOutput(const SoundOutput& output)
{
    LoopLock lock(loop_);
    output_ = output;
}

void PulseOutput::push(const QByteArray& samples)
{
    LoopLock lock(loop_);
    queue_.append(samples);
    writeQueued();
}

void PulseOutput::finishInput()
{
    LoopLock lock(loop_);
    inputFinished_ = true;
    writeQueued();
}

void PulseOutput::closeStream()
{
    streamOpen_ = false;
    LoopLock lock(loop_);
    ++serial_;
    streamWanted_ = false;
    dropStream();
    queue_.clear();
    readPos_ = 0;
    inputFinished_ = false;
    consumedPosted_ = false;
}

void PulseOutput::setVolume(double volume)
{
    LoopLock lock(loop_);
    volume_ = volume;
}

qint64 PulseOutput::queuedBytes() const
{
    LoopLock lock(loop_);
    return queue_.size() - readPos_;
}

qint64 PulseOutput::playedMs() const
{
    LoopLock lock(loop_);
    pa_usec_t played = 0;
    if (!stream_ || pa_stream_get_time(stream_, &played) < 0)
        return 0;
    return qint64(played / 1000);
}

void PulseOutput::connectContext()
{
    dropContext(context_);
    context_ = newClientContext();
    if (!context_) {
        post([this] { fail(); });
        return;
    }
    pa_context_set_state_callback(context_, &PulseOutput::contextStateChanged, this);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0)
        post([this] { fail(); });
}

void PulseOutput::createStream()
{
    if (stream_ || sinkLookup_ || !streamWanted_)
        return;
    sink_ = {};
    lookUpSink(output_.device.isEmpty() ? QByteArray(kDefaultSink) : output_.device.toUtf8());
}

void PulseOutput::lookUpSink(const QByteArray& name)
{
    lookedUp_ = name;
    sinkLookup_ = pa_context_get_sink_info_by_name(context_, lookedUp_.constData(), &PulseOutput::sinkInfo, this);
    if (!sinkLookup_)
        post([this] { fail(); });
}

void PulseOutput::sinkFound(const pa_sink_info& sink)
{
    sink_ = {sink.name, sink.index, sink.volume, sink.mute != 0};
}

// Under the lock: the look-up ended, with the sink or without. Without any sink the server has the
// last word, and a stream it cannot place fails as before.
void PulseOutput::sinkLookedUp()
{
    pa_operation_unref(std::exchange(sinkLookup_, nullptr));
    if (sink_.name.isEmpty() && lookedUp_ != kDefaultSink) {
        post([this, device = output_.device] { emit outputMissing(device); });
        lookUpSink(kDefaultSink);
        return;
    }
    if (!sink_.name.isEmpty())
        raiseToFloor();
    connectPlayback();
}

// Under the lock: a silent output is raised to the floor for the stream, or reported where there is none.
void PulseOutput::raiseToFloor()
{
    const pa_volume_t level = pa_cvolume_max(&sink_.volume);
    if (output_.floorPercent <= 0) {
        if (sink_.muted || level == PA_VOLUME_MUTED)
            post([this] { emit outputMuted(); });
        return;
    }
    const auto floor = pa_volume_t(qint64(PA_VOLUME_NORM) * output_.floorPercent / 100);
    if (!sink_.muted && level >= floor)
        return;
    pa_cvolume raised = sink_.volume;
    if (level < floor)
        pa_cvolume_scale(&raised, floor);
    forget(pa_context_set_sink_volume_by_index(context_, sink_.index, &raised, nullptr, nullptr));
    if (sink_.muted)
        forget(pa_context_set_sink_mute_by_index(context_, sink_.index, 0, nullptr, nullptr));
    sinkRaised_ = true;
}

// Under the lock: the output goes back to what it was before the stream raised it.
void PulseOutput::setSinkBack()
{
    if (!std::exchange(sinkRaised_, false) || !context_ || pa_context_get_state(context_) != PA_CONTEXT_READY)
        return;
    forget(pa_context_set_sink_volume_by_index(context_, sink_.index, &sink_.volume, nullptr, nullptr));
    if (sink_.muted)
        forget(pa_context_set_sink_mute_by_index(context_, sink_.index, 1, nullptr, nullptr));
}

void PulseOutput::connectPlayback()
{
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, output_.role == SoundRole::Music ? "music" : "event");
    stream_ = pa_stream_new_with_proplist(context_, kClientName, &spec_, nullptr, properties);
    pa_proplist_free(properties);
    if (!stream_) {
        post([this] { fail(); });
        return;
    }
    pa_stream_set_state_callback(stream_, &PulseOutput::streamStateChanged, this);
    pa_stream_set_write_callback(stream_, &PulseOutput::streamWritable, this);
    // The server's defaults for everything but the length of its buffer; it starts playing once
    // that is full (or at the drain of a shorter sound).
    pa_buffer_attr attr;
    attr.maxlength = uint32_t(-1);
    attr.tlength = uint32_t(pa_usec_to_bytes(kOutputBufferUs, &spec_));
    attr.prebuf = uint32_t(-1);
    attr.minreq = uint32_t(-1);
    attr.fragsize = uint32_t(-1);
    const auto flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING |
                                         PA_STREAM_AUTO_TIMING_UPDATE);
    const char* device = sink_.name.isEmpty() ? nullptr : sink_.name.constData();
    if (pa_stream_connect_playback(stream_, device, &attr, flags, nullptr, nullptr) < 0)
        post([this] { fail(); });
}

void PulseOutput::dropStream()
{
    if (sinkLookup_) {
        pa_operation_cancel(sinkLookup_);
        pa_operation_unref(std::exchange(sinkLookup_, nullptr));
    }
    ducking_.restore(context_);
    setSinkBack();
    if (drain_) {
        pa_operation_cancel(drain_);
        pa_operation_unref(drain_);
        drain_ = nullptr;
    }
    if (!stream_)
        return;
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_set_write_callback(stream_, nullptr, nullptr);
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
    stream_ = nullptr;
}

// Under the lock: as much of the queue as the server takes now, then the drain after the last sample.
void PulseOutput::writeQueued()
{
    if (!stream_ || pa_stream_get_state(stream_) != PA_STREAM_READY)
        return;
    const size_t writable = pa_stream_writable_size(stream_);
    if (writable == size_t(-1))
        return;
    const size_t frame = pa_frame_size(&spec_);
    const size_t count = std::min<size_t>(writable, size_t(queue_.size() - readPos_)) / frame * frame;
    if (count > 0) {
        const char* samples = queue_.constData() + readPos_;
        if (volume_ != 1.0) {
            scaled_.resize(qsizetype(count));
            auto* out = reinterpret_cast<int16_t*>(scaled_.data());
            const auto* in = reinterpret_cast<const int16_t*>(samples);
            for (size_t i = 0; i < count / 2; ++i)
                out[i] = int16_t(std::lround(in[i] * volume_));
            samples = scaled_.constData();
        }
        pa_stream_write(stream_, samples, count, nullptr, 0, PA_SEEK_RELATIVE);
        readPos_ += qint64(count);
        // Drop what was written now and then instead of moving the bytes on every write.
        if (readPos_ > (1 << 20)) {
            queue_.remove(0, readPos_);
            readPos_ = 0;
        }
        if (!consumedPosted_) {
            consumedPosted_ = true;
            post([this] { consumedArrived(); });
        }
    }
    if (inputFinished_ && readPos_ == queue_.size() && !drain_)
        drain_ = pa_stream_drain(stream_, &PulseOutput::streamDrained, this);
}

void PulseOutput::consumedArrived()
{
    {
        LoopLock lock(loop_);
        consumedPosted_ = false;
    }
    emit consumed();
}

// Under the lock: the server played the last sample into the sound card's buffer; what the card
// holds is heard within the latency it reports.
void PulseOutput::drainDone(int success)
{
    pa_operation_unref(drain_);
    drain_ = nullptr;
    if (!success)
        return; // the stream failed, which its state tells
    pa_usec_t latency = 0;
    int negative = 0;
    if (pa_stream_get_latency(stream_, &latency, &negative) < 0 || negative)
        latency = 0;
    const int waitMs = int(latency / 1000) + kDrainMarginMs;
    post([this, waitMs, serial = serial_] {
        QTimer::singleShot(waitMs, this, [this, serial] {
            if (serial == serial_)
                emit drained();
        });
    });
}

void PulseOutput::fail()
{
    closeStream();
    emit failed();
}

// From under the lock to the owner's thread, unless the stream was closed before it arrives.
template <typename Function> void PulseOutput::post(Function function)
{
    QMetaObject::invokeMethod(
        this,
        [this, serial = serial_, function] {
            if (serial == serial_)
                function();
        },
        Qt::QueuedConnection);
}

void PulseOutput::contextStateChanged(pa_context* context, void* self)
{
    auto* output = static_cast<PulseOutput*>(self);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        output->createStream();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        // A stream that was playing fails with its connection and says so itself.
        if (output->streamWanted_ && !output->stream_)
            output->post([output] { output->fail(); });
        break;
    default:
        break;
    }
}

void PulseOutput::streamStateChanged(pa_stream* stream, void* self)
{
    auto* output = static_cast<PulseOutput*>(self);
    switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
        if (!output->sink_.name.isEmpty())
            output->ducking_.lower(output->context_, output->sink_.index, output->output_.othersPercent);
        output->post([output] { emit output->running(); });
        output->writeQueued();
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        output->post([output] { output->fail(); });
        break;
    default:
        break;
    }
}

void PulseOutput::streamWritable(pa_stream*, size_t, void* self)
{
    static_cast<PulseOutput*>(self)->writeQueued();
}

void PulseOutput::streamDrained(pa_stream*, int success, void* self)
{
    static_cast<PulseOutput*>(self)->drainDone(success);
}

void PulseOutput::sinkInfo(pa_context*, const pa_sink_info* sink, int eol, void* self)
{
    auto* output = static_cast<PulseOutput*>(self);
    if (eol == 0 && sink)
        output->sinkFound(*sink);
    else
        output->sinkLookedUp();
}
