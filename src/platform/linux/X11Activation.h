#pragma once

#include <QtGlobal>

struct xcb_connection_t;

namespace nimbrel {

// Asks the window manager to bring the window forward and focus it for a
// user action at `serverTime` (a key press's own time): a manager that
// guards focus refuses a request that carries no time, or an older one.
void requestWindowActivation(xcb_connection_t* connection, quint32 window, quint32 serverTime);

// The X server's time now, for a user action that came without one (a
// portal's shortcut): read off a property change on a window of a short
// connection of its own, since Qt's reader takes every event of its own.
// 0 when there is no X display.
quint32 currentServerTime();

} // namespace nimbrel
