// The server address and port as typed or stored.
#include "server/address_check.h"

#include <QStringList>
#include <cstdlib>

// Aborts when text accepted by the address or port check breaks the expected form or range;
// rejected text passes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (isIpv4Address(text)) {
        const QStringList parts = text.split(u'.');
        if (parts.size() != 4)
            std::abort();
        for (const QString& part : parts)
            if (!isAddressPart(part) || part.toInt() > 255)
                std::abort();
    }
    // toInt gives 0 on overflow, so an accepted 99999999999 would abort on the lower bound.
    if (isPortNumber(text) && (text.toInt() < 1 || text.toInt() > 65535))
        std::abort();
    return 0;
}
