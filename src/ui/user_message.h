#pragma once
#include <QString>
#include <functional>

// Tells the user something that went wrong or needs doing: through the message window in the
// desktop program, on the standard error stream when the bells run without a display. The bell
// engine and the server link talk to the user only through this; from any thread, the message is
// shown on the windows' thread.
void tellUser(const QString& text);
// Where the messages go from now on; an empty sink restores the standard error stream.
void setUserMessageSink(std::function<void(const QString&)> sink);
// Tells the user something that asks for no answer at once (the clock warning), where it stands in
// the way of nothing: beside the windows in the desktop program, on the standard error stream
// without a display. From any thread, like tellUser.
void noticeUser(const QString& text);
void setUserNoticeSink(std::function<void(const QString&)> sink);
