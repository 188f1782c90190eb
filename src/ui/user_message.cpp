/*
 * Routes messages and notices to a replaceable sink each, on the application's thread, or to
 * standard error while none is set.
 */
#include "ui/user_message.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

namespace {
using Sink = std::function<void(const QString&)>;

Sink& messageSink()
{
    static Sink sink;
    return sink;
}

Sink& noticeSink()
{
    static Sink sink;
    return sink;
}

void deliver(Sink& (*sinkOf)(), const QString& text)
{
    // The bells tell from their own thread; the windows live on the windows' thread.
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        // The accessor is passed on, not the sink, so the sink is looked up on the application's
        // thread when the queued call runs. That needs the thread's event loop to be running.
        QMetaObject::invokeMethod(app, [sinkOf, text] { deliver(sinkOf, text); });
        return;
    }
    if (const Sink& sink = sinkOf()) {
        sink(text);
        return;
    }
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}
} // namespace

void tellUser(const QString& text) { deliver(&messageSink, text); }

void setUserMessageSink(std::function<void(const QString&)> sink) { messageSink() = std::move(sink); }

void noticeUser(const QString& text) { deliver(&noticeSink, text); }

void setUserNoticeSink(std::function<void(const QString&)> sink) { noticeSink() = std::move(sink); }
