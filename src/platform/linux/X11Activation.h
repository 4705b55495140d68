#pragma once

#include <QtGlobal>

struct xcb_connection_t;

namespace nimbrel {

// Asks the window manager to bring the window forward and focus it for a
// user action at `serverTime` (a key press's own time): a manager that
// guards focus refuses a request that carries no time, or an older one.
void requestWindowActivation(xcb_connection_t* connection, quint32 window, quint32 serverTime);

} // namespace nimbrel
