/*
 * Chooses how to bind a shortcut from the session's environment, where either of two variables
 * marks it as Wayland; only then is the portal asked.
 */
#include "platform/linux/DesktopGlobalShortcut.h"

#include "platform/linux/PortalGlobalShortcut.h"
#include "platform/linux/QtXcbConnection.h"
#include "platform/linux/X11KeyGrab.h"

#include <QtGlobal>

namespace nimbrel {

std::unique_ptr<GlobalShortcut> makeDesktopGlobalShortcut(QDBusConnection bus)
{
    const bool wayland = qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland" || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    if (wayland && PortalGlobalShortcut::isOffered(bus))
        return std::make_unique<PortalGlobalShortcut>(bus);
    // Also reached in a Wayland session without the portal, with false as second argument.
    return std::make_unique<X11KeyGrab>(qtXcbConnection(), !wayland);
}

} // namespace nimbrel
