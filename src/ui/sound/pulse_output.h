#pragma once
#include <QByteArray>
#include <QObject>
#include <pulse/sample.h>

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;
struct pa_operation;

// One sound at a time to the sound server, through libpulse's asynchronous API. Samples pushed on
// the owner's thread wait in a queue; the stream's write callback takes them from there on the
// main loop's own thread, scaled by the volume, and what happens to the stream is posted back to
// the owner's thread, whose event loop never waits for the server. Everything the two threads
// share is guarded by the main loop's lock.
//
// The main loop's thread is shared by all outputs and runs from the first one on; each output's
// connection to the server is made at its first openStream() and kept, and one that was lost is made again
// at the next openStream().
class PulseOutput final : public QObject {
    Q_OBJECT
public:
    explicit PulseOutput(QObject* parent);
    ~PulseOutput() override;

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

private:
    void connectContext();
    void dropContext();
    void createStream();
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

    // The owner's thread only.
    bool streamOpen_ = false;
    pa_threaded_mainloop* const loop_;
    // Under the main loop's lock.
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    pa_operation* drain_ = nullptr;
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
