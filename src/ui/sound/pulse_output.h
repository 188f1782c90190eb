#pragma once
#include "ui/media_player.h"
#include "ui/sound/stream_ducking.h"

#include <QByteArray>
#include <QObject>
#include <pulse/sample.h>
#include <pulse/volume.h>

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;
struct pa_operation;
struct pa_sink_info;

// One sound at a time to the sound server, through libpulse's asynchronous API. Samples pushed on
// the owner's thread wait in a queue; the stream's write callback takes them from there on the
// main loop's own thread, scaled by the volume, and what happens to the stream is posted back to
// the owner's thread, whose event loop never waits for the server. Everything the two threads
// share is guarded by the main loop's lock.
//
// The main loop's thread is shared by all outputs and runs from the first one on; each output's
// connection to the server is made at its first openStream() and kept, and one that was lost is made again
// at the next openStream().
//
// Before a stream opens, the output it goes to is looked up: a chosen one that is absent gives way to
// the default output, and one that is muted or below the floor is raised while the stream plays and
// set back when it closes; the other programs' streams on it are lowered while it plays. The server's default output is named, not left to the server, so that it
// is the same under PulseAudio and under PipeWire's pulse layer, which differ for an unknown name.
class PulseOutput final : public QObject {
    Q_OBJECT
public:
    explicit PulseOutput(QObject* parent);
    ~PulseOutput() override;

    // For the streams opened from now on.
    void setOutput(const SoundOutput& output);
    // Opens a stream for interleaved 16-bit samples of this format. Samples pushed before it runs
    // are played first, and the server starts playing only with its buffer full or at the end of
    // the input, so a sound never starts starved. `failed` follows where no server can be had.
    void openStream(int sampleRate, int channels);
    bool isStreamOpen() const { return streamOpen_; }
    // Queues whole frames.
    void push(const QByteArray& samples);
    // No more samples come: `drained` follows once the last one was heard.
    void finishInput();
    // Cuts the sound at once and forgets what was queued.
    void closeStream();

    // 0.0 to 1.0, for the samples written from now on; at 1.0 they go out untouched.
    void setVolume(double volume);
    qint64 queuedBytes() const;
    // How much of the sound was heard so far.
    qint64 playedMs() const;

signals:
    void running();
    // Queued samples went to the server: there is room for more.
    void consumed();
    void drained();
    // No server, or it went away: the stream is closed.
    void failed();
    // The chosen output is absent: the stream plays on the default output.
    void outputMissing(const QString& device);
    // The output is muted and there is no floor to raise it to.
    void outputMuted();

private:
    void connectContext();
    void createStream();
    void lookUpSink(const QByteArray& name);
    void sinkFound(const pa_sink_info& sink);
    void sinkLookedUp();
    void raiseToFloor();
    void setSinkBack();
    void connectPlayback();
    void dropStream();
    void writeQueued();
    void consumedArrived();
    void drainDone(int success);
    void fail();
    template <typename Function> void post(Function function);

    static void contextStateChanged(pa_context* context, void* self);
    static void streamStateChanged(pa_stream* stream, void* self);
    static void streamWritable(pa_stream* stream, size_t bytes, void* self);
    static void streamDrained(pa_stream* stream, int success, void* self);
    static void sinkInfo(pa_context* context, const pa_sink_info* sink, int eol, void* self);

    // The owner's thread only.
    bool streamOpen_ = false;
    pa_threaded_mainloop* const loop_;
    // Under the main loop's lock.
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    pa_operation* drain_ = nullptr;
    pa_operation* sinkLookup_ = nullptr;
    SoundOutput output_;
    // The output the stream goes to, as the look-up found it; an empty name until it answered.
    struct Sink {
        QByteArray name;
        uint32_t index = 0;
        pa_cvolume volume{};
        bool muted = false;
    } sink_;
    QByteArray lookedUp_; // the name the look-up asked for
    // What the sink was before the stream raised it, to be set back when the stream closes.
    bool sinkRaised_ = false;
    // The other programs' sound on the sink, lowered while the stream plays.
    StreamDucking ducking_;
    pa_sample_spec spec_{};
    QByteArray queue_;
    qint64 readPos_ = 0;
    QByteArray scaled_;
    double volume_ = 1.0;
    bool streamWanted_ = false;
    bool inputFinished_ = false;
    bool consumedPosted_ = false;
    // Changed by the owner's thread under the lock at every closeStream(): what was posted for an earlier
    // stream is dropped when it arrives.
    int serial_ = 0;
};
