/*
 * Derives a Qt platform name from the session's environment variables and exports it, since Qt
 * reads that variable while the application object is constructed.
 */
#include "ui/session_platform.h"

QString windowSystemFor(const QProcessEnvironment& session)
{
    if (!session.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        return {};
    const bool wayland = !session.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty() ||
                         session.value(QStringLiteral("XDG_SESSION_TYPE")) == u"wayland";
    // With WAYLAND_DISPLAY=wayland-0 and DISPLAY=:0 this gives xcb; without DISPLAY, Qt chooses.
    if (wayland && !session.value(QStringLiteral("DISPLAY")).isEmpty())
        return QStringLiteral("xcb");
    return {};
}

void chooseWindowSystem()
{
    if (const QString system = windowSystemFor(QProcessEnvironment::systemEnvironment()); !system.isEmpty())
        qputenv("QT_QPA_PLATFORM", system.toLatin1());
}
