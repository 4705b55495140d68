/*
 * Asks the X server, over Qt's own connection, whether a selection has an owner. The name must
 * first resolve to an atom, then the atom to an owner window; a failed reply at either step counts
 * as not owned.
 */
#include "ui/kit/ScreenSelection.h"

#include <QByteArray>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace nimbrel {

namespace {
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;
} // namespace

int defaultScreenNumber()
{
    int screen = 0;
    char* host = nullptr;
    int display = 0;
    // Zero means the display name could not be parsed; host is allocated only on success, so there
    // is nothing to free here.
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0)
        return 0;
    std::free(host);
    return screen;
}

bool screenSelectionOwned(QByteArrayView prefix)
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (connection == nullptr)
        return false;
    const QByteArray name = prefix.toByteArray() + QByteArray::number(defaultScreenNumber());
    // The 1 asks for an existing atom only: a name never interned comes back as XCB_ATOM_NONE
    // instead of being created.
    const Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, uint16_t(name.size()), name.constData()), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return false;
    const Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr));
    return owner && owner->owner != XCB_NONE;
}

} // namespace nimbrel
