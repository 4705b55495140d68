#pragma once

struct xcb_connection_t;

namespace nimbrel {

// Qt's own connection to the X display, whose events the program already
// reads; null off X11.
xcb_connection_t* qtXcbConnection();

} // namespace nimbrel
