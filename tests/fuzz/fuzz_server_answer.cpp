// The school server's answer on the TCP channel.
#include "server/server_answer.h"

#include <cstdlib>

// Aborts when a parsed answer's HTTP port or login still holds a $.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = asciiText(bytes);
    // Fields 0 to 11 are requested whatever the text holds, even when it is empty.
    for (int i = 0; i < 12; ++i)
        answerField(text, i);
    if (const auto answer = parseServerAnswer(text)) {
        if (answer->httpPort.contains(u'$') || answer->login.contains(u'$'))
            std::abort();
    }
    return 0;
}
