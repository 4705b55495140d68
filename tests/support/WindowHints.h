#pragma once

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace nimbrel::testing {

// Whether the window manager is offered a maximise for this shown window,
// as the window's Motif hints tell it (no hints offer everything).
inline bool offersMaximise(const QWidget& window)
{
    constexpr quint32 functionsGiven = 1;    // MWM_HINTS_FUNCTIONS
    constexpr quint32 allFunctions = 1;      // MWM_FUNC_ALL: the listed ones are taken away
    constexpr quint32 maximiseFunction = 16; // MWM_FUNC_MAXIMIZE
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return true;
    const char name[] = "_MOTIF_WM_HINTS";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, std::strlen(name), name), nullptr), &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return true;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, xcb_window_t(window.winId()), atom->atom, atom->atom, 0, 5),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 8)
        return true;
    const auto* hints = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    if (!(hints[0] & functionsGiven))
        return true;
    const bool listed = hints[1] & maximiseFunction;
    return (hints[1] & allFunctions) ? !listed : listed;
}

} // namespace nimbrel::testing
