#include "support/WindowManagerReady.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace nimbrel::testing {

bool takenOnByWindowManager(xcb_connection_t* x, xcb_window_t window)
{
    const char name[] = "WM_STATE";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> state(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, sizeof(name) - 1, name), nullptr), &std::free);
    if (!state)
        return false;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(x, xcb_get_property(x, 0, window, state->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1), nullptr),
        &std::free);
    return reply && reply->type != XCB_NONE; // the manager marks each window it takes on
}

bool waitForWindowManager(const QString& display, std::chrono::milliseconds bound)
{
    const QByteArray name = display.toLocal8Bit();
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(name.isEmpty() ? nullptr : name.constData(), nullptr), &xcb_disconnect);
    xcb_connection_t* x = connection.get();
    if (xcb_connection_has_error(x))
        return false;
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x));
    if (screens.rem == 0)
        return false;
    // A window of no account, gone again (and let go by the manager) on return.
    const xcb_window_t probe = xcb_generate_id(x);
    xcb_create_window(x, XCB_COPY_FROM_PARENT, probe, screens.data->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screens.data->root_visual, 0, nullptr);
    const bool managed = pollUntil(
        [&] {
            // Asked again at each look: a request passed over while the manager started is never answered.
            xcb_map_window(x, probe);
            return takenOnByWindowManager(x, probe);
        },
        bound);
    xcb_destroy_window(x, probe);
    xcb_flush(x);
    return managed;
}

} // namespace nimbrel::testing
