#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>

namespace nimbrel::testing {

// Whether another client holds the key with these modifiers on the root
// window: a grab of our own is refused then. The server serves no one else
// from our grab to its undoing, so a program grabbing the key meanwhile is
// never refused for our sake.
inline bool keyHeldElsewhere(xcb_connection_t* x, xcb_keycode_t key, uint16_t modifiers)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    xcb_grab_server(x);
    const xcb_void_cookie_t grab
        = xcb_grab_key_checked(x, 1, root, modifiers, key, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    xcb_ungrab_key(x, key, root, modifiers); // undoes only a grab of ours
    xcb_ungrab_server(x);
    xcb_generic_error_t* error = xcb_request_check(x, grab);
    const bool held = error && error->error_code == XCB_ACCESS;
    std::free(error);
    return held;
}

} // namespace nimbrel::testing
