// The sound server's outputs for the settings: listed at the connection and again at every change
// the server announces for them, on the sound module's main loop thread.
#include "ui/output_devices.h"
#include "ui/sound/pulse_loop.h"

#include <QTimer>
#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>

namespace {
// A lost or refused connection is tried again after this long.
constexpr int kReconnectMs = 5000;

class ServerOutputs final : public OutputDevices {
public:
    ServerOutputs() : loop_(sharedPulseLoop())
    {
        reconnect_.setSingleShot(true);
        reconnect_.setInterval(kReconnectMs);
        connect(&reconnect_, &QTimer::timeout, this, &ServerOutputs::connectContext);
        connectContext();
    }
    ~ServerOutputs() override
    {
        LoopLock lock(loop_);
        dropContext(context_);
    }

    QList<OutputDevice> list() const override { return list_; }

private:
    void connectContext()
    {
        if (!loop_)
            return;
        LoopLock lock(loop_);
        dropContext(context_);
        context_ = newClientContext();
        if (!context_)
            return;
        pa_context_set_state_callback(context_, &ServerOutputs::stateChanged, this);
        pa_context_set_subscribe_callback(context_, &ServerOutputs::sinksChanged, this);
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0)
            lost();
    }

    // Under the lock: asks for the whole list, which replaces the shown one when it is complete.
    void listSinks()
    {
        forget(pa_context_get_sink_info_list(context_, &ServerOutputs::sinkListed, this));
    }

    // Under the lock: the list is gone with the server; a new connection is tried later. A refused
    // connection is told twice (the connect fails and the context fails), so one try waits at a time.
    void lost()
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                show({});
                reconnect_.start();
            },
            Qt::QueuedConnection);
    }

    void show(const QList<OutputDevice>& devices)
    {
        if (devices == list_)
            return;
        list_ = devices;
        emit changed();
    }

    static void stateChanged(pa_context* context, void* self)
    {
        auto* outputs = static_cast<ServerOutputs*>(self);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            forget(pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SINK, nullptr, nullptr));
            outputs->listSinks();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            outputs->lost();
            break;
        default:
            break;
        }
    }

    static void sinksChanged(pa_context*, pa_subscription_event_type_t, uint32_t, void* self)
    {
        static_cast<ServerOutputs*>(self)->listSinks();
    }

    static void sinkListed(pa_context*, const pa_sink_info* sink, int eol, void* self)
    {
        auto* outputs = static_cast<ServerOutputs*>(self);
        if (eol == 0 && sink) {
            const bool muted = sink->mute || pa_cvolume_max(&sink->volume) == PA_VOLUME_MUTED;
            outputs->reading_.append({QString::fromUtf8(sink->name), QString::fromUtf8(sink->description), muted});
            return;
        }
        QMetaObject::invokeMethod(
            outputs, [outputs, devices = outputs->reading_] { outputs->show(devices); }, Qt::QueuedConnection);
        outputs->reading_.clear();
    }

    pa_threaded_mainloop* const loop_;
    // The owner's thread only.
    QList<OutputDevice> list_;
    QTimer reconnect_;
    // Under the main loop's lock.
    pa_context* context_ = nullptr;
    QList<OutputDevice> reading_;
};
} // namespace

// The module's second export (kCreateOutputDevicesSymbol).
extern "C" Q_DECL_EXPORT OutputDevices* zorvik_create_output_devices()
{
    return new ServerOutputs;
}
