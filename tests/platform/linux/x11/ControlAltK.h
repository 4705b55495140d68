#pragma once

#include "platform/GlobalShortcut.h"

#include <xcb/xproto.h>

namespace nimbrel::testing {

constexpr quint32 keyK = 45; // the K key's X11 keycode
constexpr quint32 controlAlt = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
// The shortcut the tests bind, as the settings hold it.
inline const ShortcutKeys controlAltK {keyK, controlAlt, QStringLiteral("CTRL+ALT+k")};

} // namespace nimbrel::testing
