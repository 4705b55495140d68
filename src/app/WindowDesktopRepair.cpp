/*
 * Finds titled windows that the X11 window manager has on no desktop and puts them back on the
 * current one. A focus change or the application becoming active schedules a delayed check; the
 * check reads the window's desktop and, if needed, asks the manager to move it; a second timer
 * then looks at the outcome. Attempts are counted by window id, so a manager that does not comply
 * is not asked over and over. Outside X11 nothing is connected and none of this runs.
 */
#include "app/WindowDesktopRepair.h"

#include "base/Log.h"

#include <QGuiApplication>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace nimbrel {

namespace {

// Null when there is no application object yet or Qt runs on another platform, such as Wayland.
xcb_connection_t* x11()
{
    auto* native = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return native ? native->connection() : nullptr;
}

// Each call is a round trip to the server. The 0 asks for the atom to be created when it does not
// exist, so XCB_ATOM_NONE comes back only when the request itself failed. xcb allocates replies
// with malloc, hence std::free.
xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Reads one 32-bit number, the first of the property. None when the window is gone, the property
// is absent or it has another type.
std::optional<quint32> cardinal(xcb_connection_t* connection, xcb_window_t window, const char* name)
{
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window, atom(connection, name), XCB_ATOM_CARDINAL, 0, 1),
                               nullptr),
        &std::free);
    // A missing property still gets a reply, with format 0 and no value, so a non-null reply alone
    // proves nothing.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    return *static_cast<const quint32*>(xcb_get_property_value(reply.get()));
}

// Minimised by the user: the window manager marks the window hidden. A window
// on a desktop that is not shown is not hidden so, though Qt reports it
// minimised once the manager has unmapped it.
bool isHidden(xcb_connection_t* connection, xcb_window_t window)
{
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64),
            nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return false;
    const auto* states = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes are 3 atoms. The request asks for at most 64 of them.
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    const xcb_atom_t hidden = atom(connection, "_NET_WM_STATE_HIDDEN");
    return std::find(states, states + count, hidden) != states + count;
}

xcb_window_t rootOf(xcb_connection_t* connection)
{
    // The first screen's root, where the desktop properties are read and move requests are sent.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// Asks the window manager to move the window to that desktop.
void moveToDesktop(xcb_connection_t* connection, xcb_window_t window, quint32 desktop)
{
    // Setting the property directly would not move a mapped window: under the EWMH convention the
    // manager owns it, and clients send a message to the root window instead. The two substructure
    // masks are what make the server deliver that message to the manager.
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom(connection, "_NET_WM_DESKTOP");
    message.data.data32[0] = desktop;
    message.data.data32[1] = 1; // from an application
    xcb_send_event(connection, 0, rootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    // xcb buffers requests, so without the flush this one could sit unsent while the settle timer
    // already runs.
    xcb_flush(connection);
}

// Leaves out popups, tooltips and frameless windows.
bool isTitled(const QWindow* window)
{
    const Qt::WindowType type = window->type();
    return (type == Qt::Window || type == Qt::Dialog) && !window->flags().testFlag(Qt::FramelessWindowHint);
}

} // namespace

// Needs both the number of desktops and the window's own; if the manager sets only one of them,
// there is no answer and no repair.
std::optional<WindowDesktop> windowDesktop(WId window)
{
    xcb_connection_t* connection = x11();
    if (!connection || !window)
        return std::nullopt;
    const std::optional<quint32> count = cardinal(connection, rootOf(connection), "_NET_NUMBER_OF_DESKTOPS");
    const std::optional<quint32> desktop = cardinal(connection, xcb_window_t(window), "_NET_WM_DESKTOP");
    if (!count || !desktop)
        return std::nullopt;
    return WindowDesktop {*desktop, *count};
}

WindowDesktopRepair::WindowDesktopRepair(Clock& clock, QObject* parent)
    : QObject(parent)
    , clock_(clock)
{
    if (!x11())
        return;
    // The focus window is null when the focus leaves the program.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        if (window && isTitled(window))
            schedule(window);
    });
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            return;
        // The focus signal names just one window, so on activation every visible titled window is
        // checked.
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->isVisible() && isTitled(window))
                schedule(window);
        }
    });
}

void WindowDesktopRepair::schedule(QWindow* window)
{
    // Stored under the window id, so a new check takes the place of the last one for that window.
    // The guarded pointer covers a window destroyed before the timer fires.
    checks_[window->winId()] = clock_.schedule(checkDelay, this, [this, target = QPointer(window)] {
        if (target)
            repair(target);
    });
}

void WindowDesktopRepair::repair(QWindow* window)
{
    const WId id = window->winId();
    const std::optional<WindowDesktop> where = windowDesktop(id);
    if (!where)
        return;
    if (where->isOnADesktop()) {
        // Being found on a desktop clears the count, so a window that gets lost again later may be
        // repaired again.
        attempts_.remove(id);
        return;
    }
    xcb_connection_t* connection = x11();
    // A window the user minimised or closed is left alone. The count allows one attempt: after a
    // failed one it stays at 1 and later checks stop here until the window has been seen on a
    // desktop.
    if (isHidden(connection, xcb_window_t(id)) || !window->isVisible() || attempts_.value(id) > 0)
        return;
    attempts_[id] += 1;
    // When the current desktop cannot be read, the first one, 0, is used.
    moveToDesktop(connection, xcb_window_t(id),
                  cardinal(connection, rootOf(connection), "_NET_CURRENT_DESKTOP").value_or(0));
    window->raise();
    window->requestActivate();
    // The move is only a request, which the manager handles in its own time, so its effect is read
    // after a delay.
    settles_[id] = clock_.schedule(settleDelay, this, [this, target = QPointer(window), id] { afterRepair(target, id); });
}

void WindowDesktopRepair::afterRepair(QPointer<QWindow> window, WId id)
{
    if (!window)
        return;
    // Raised and activated a second time, since the first request went out before the manager had
    // necessarily moved the window.
    if (window->isVisible()) {
        window->raise();
        window->requestActivate();
    }
    const std::optional<WindowDesktop> where = windowDesktop(id);
    // An unreadable desktop counts as not placed and leaves the attempt counted.
    const bool placed = where && where->isOnADesktop();
    if (placed)
        attempts_.remove(id);
    qCInfo(logWindows) << "window" << id << "was on no desktop - put back, on a desktop now:" << placed;
}

} // namespace nimbrel
