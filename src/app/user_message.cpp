#include "app/user_message.h"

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
    if (const auto& sink = currentSink()) {
        sink(text);
        return;
    }
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

void setUserMessageSink(std::function<void(const QString&)> sink) { currentSink() = std::move(sink); }
