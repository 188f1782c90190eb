#pragma once
// The web side's port as if the last greeting had given it, the credentials kept.
#include "server/server_link.h"

inline void useHttpPort(const QString& port)
{
    ServerAnswer access = serverLink->httpAccess();
    access.httpPort = port;
    serverLink->useHttpAccess(access);
}
