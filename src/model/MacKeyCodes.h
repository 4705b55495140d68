#pragma once

#include <QtGlobal>

#include <optional>

// A recorded shortcut keeps the Mac virtual key code of its key, a position on
// the keyboard independent of the layout; this one table turns it into the X11
// keycode of the same position (the evdev code plus 8) and back.
namespace nimbrel::MacKeyCodes {

std::optional<quint32> x11KeyCode(quint32 macKeyCode);
std::optional<quint32> macKeyCode(quint32 x11KeyCode);

} // namespace nimbrel::MacKeyCodes
