/*
 * Decides whether translucent windows can work: it takes Qt's X11 connection, finds the default
 * screen in the connection's setup data, then checks the compositing selection and the screen's
 * visuals. Both helpers walk setup data that xcb already holds.
 */
#include "ui/kit/Compositor.h"

#include "ui/kit/ScreenSelection.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

namespace nimbrel {

namespace {
// The screens form a list to step through, not an array to index. A number outside the list gives
// null.
const xcb_screen_t* screenAt(xcb_connection_t* connection, int number)
{
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; it.rem > 0; ++i, xcb_screen_next(&it)) {
        if (i == number)
            return it.data;
    }
    return nullptr;
}

bool hasAlphaVisual(const xcb_screen_t* screen)
{
    for (xcb_depth_iterator_t depth = xcb_screen_allowed_depths_iterator(screen); depth.rem > 0;
         xcb_depth_next(&depth)) {
        if (depth.data->depth != 32)
            continue;
        for (xcb_visualtype_iterator_t visual = xcb_depth_visuals_iterator(depth.data); visual.rem > 0;
             xcb_visualtype_next(&visual)) {
            if (visual.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR)
                return true;
        }
    }
    return false;
}
} // namespace

bool compositorActive()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // Off X11, and on the offscreen platform, whose interface has no connection.
    if (x11 == nullptr || x11->connection() == nullptr)
        return false;
    const xcb_screen_t* screen = screenAt(x11->connection(), defaultScreenNumber());
    // The null test has to stay first, since hasAlphaVisual() reads through the pointer.
    return screen != nullptr && screenSelectionOwned("_NET_WM_CM_S") && hasAlphaVisual(screen);
}

} // namespace nimbrel
