/*
 * Opens an X connection of its own, makes a 1x1 input-only window and takes a screen's selection
 * with it. The selection lasts as long as the connection, which the destructor closes.
 */
#include "support/ScreenSelectionOwner.h"

#include <cstdlib>

namespace nimbrel::testing {

ScreenSelectionOwner::ScreenSelectionOwner(const QByteArray& prefix)
{
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    // xcb_connect() returns an object even on failure, so the error is asked for here and the
    // destructor can disconnect in either case.
    if (xcb_connection_has_error(connection_) != 0)
        return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t window = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    // For example, the prefix "_NET_WM_CM_S" on screen 0 gives "_NET_WM_CM_S0".
    const QByteArray name = prefix + QByteArray::number(screenNumber);
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, uint16_t(name.size()), name.constData()), nullptr);
    if (atom == nullptr)
        return;
    xcb_set_selection_owner(connection_, window, atom->atom, XCB_CURRENT_TIME);
    std::free(atom);
    // The reply shows that the server has handled the requests before it, so other clients can see
    // the owner from here on.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); // a round trip
    owns_ = true;
}

ScreenSelectionOwner::~ScreenSelectionOwner()
{
    xcb_disconnect(connection_);
}

} // namespace nimbrel::testing
