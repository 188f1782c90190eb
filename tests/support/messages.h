#pragma once
#include "messages/message_window.h"

// Closes the message shown and every one waiting behind it, as the user would one after the
// other, so that the next message told is the one shown. None of them may be fatal.
inline void dismissMessages()
{
    for (qsizetype left = messageWindow->waiting() + 1; left > 0 && messageWindow->isVisible(); --left)
        messageWindow->close();
}
