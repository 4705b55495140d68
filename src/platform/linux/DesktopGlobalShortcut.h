#pragma once

#include "platform/GlobalShortcut.h"

#include <QDBusConnection>

#include <memory>

namespace nimbrel {

// The desktop's way to bind a global shortcut: in a Wayland session the
// portal's where it offers them, since an X11 grab there hears only XWayland's
// windows; otherwise a key grab on the X display.
std::unique_ptr<GlobalShortcut> makeDesktopGlobalShortcut(QDBusConnection bus);

} // namespace nimbrel
