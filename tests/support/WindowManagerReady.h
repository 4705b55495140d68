#pragma once

#include "support/Waiting.h"

#include <QString>
#include <xcb/xcb.h>

#include <chrono>

namespace nimbrel::testing {

// Waits until the window manager on `display` (the test's own when empty)
// takes on a window mapped now. It owns its selection, and names itself on
// the root window, a moment before it does: a window mapped in between is
// passed over and stays unmapped for good.
// Whether the window manager has marked `window` as one it took on.
bool takenOnByWindowManager(xcb_connection_t* connection, xcb_window_t window);

bool waitForWindowManager(const QString& display = {}, std::chrono::milliseconds bound = patience);

} // namespace nimbrel::testing
