#include "app/user_message.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

namespace {
std::function<void(const QString&)>& currentSink()
{
    static std::function<void(const QString&)> sink;
    return sink;
}
} // namespace

void tellUser(const QString& text)
{
    // The bells tell from their own thread; the message window lives on the windows' thread.
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        QMetaObject::invokeMethod(app, [text] { tellUser(text); });
        return;
    }
    if (const auto& sink = currentSink()) {
        sink(text);
        return;
    }
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

void setUserMessageSink(std::function<void(const QString&)> sink) { currentSink() = std::move(sink); }
