#include "ui/window_system.h"

#include <QByteArray>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {
std::optional<bool>& overridden()
{
    static std::optional<bool> runs;
    return runs;
}

// The name of the selection a compositing manager owns on the display's first screen, asked of the
// X server once: the placement tick then asks only for its owner.
xcb_atom_t compositorSelection(xcb_connection_t* connection)
{
    static const xcb_atom_t selection = [connection] {
        const QByteArray name = QByteArrayLiteral("_NET_WM_CM_S0");
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()), nullptr);
        const xcb_atom_t named = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(atom);
        return named;
    }();
    return selection;
}

// X11: a compositing manager owns the selection _NET_WM_CM_S<screen> while it runs. The program's
// windows stand on the display's first screen, where the monitors of today's desktops all are.
bool x11CompositorRuns(xcb_connection_t* connection)
{
    const xcb_atom_t selection = compositorSelection(connection);
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool owned = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return owned;
}
} // namespace

bool compositorRuns()
{
    if (overridden())
        return *overridden();
    if (QGuiApplication::platformName() == u"wayland")
        return true; // a Wayland display server is its own compositor
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false; // offscreen and the like: nothing behind the window to show through
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true; // XWayland: the Wayland display server composites its windows too
    return x11CompositorRuns(connection);
}

void overrideCompositor(std::optional<bool> runs) { overridden() = runs; }
