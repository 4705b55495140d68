/*
 * Runs a real openbox on the test's X display and checks WindowDesktopRepair against it. The
 * helpers talk to the X server over Qt's own connection: they ask for a desktop, read the current
 * one, read a window's state and overwrite its desktop number. The test takes one window through
 * three stages: on a desktop, stranded while another desktop shows, and stranded after being
 * minimised. The X server and the window manager answer in their own time, so the test waits with
 * spinUntil for an effect before the next step relies on it.
 */
#include "app/WindowDesktopRepair.h"

#include "support/ManualClock.h"
#include "support/Waiting.h"
#include "support/WindowManagerReady.h"

#include <QGuiApplication>
#include <QProcess>
#include <QWidget>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>

using namespace std::chrono_literals;
using nimbrel::testing::spinUntil;

namespace nimbrel {
namespace {

xcb_connection_t* x11()
{
    // Needs a QGuiApplication on the xcb platform, since nativeInterface gives null on others. The
    // connection belongs to Qt and must not be closed here.
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_atom_t atomNamed(const char* name)
{
    xcb_connection_t* connection = x11();
    // The 0 for only_if_exists makes the server create the atom if it has none of that name. The
    // call blocks for the reply, which xcb allocates with malloc and leaves to the caller to free.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// Asks the window manager to show another desktop.
void switchToDesktop(quint32 desktop)
{
    xcb_connection_t* connection = x11();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = root;
    message.type = atomNamed("_NET_CURRENT_DESKTOP");
    message.data.data32[0] = desktop;
    // A request to the window manager goes to the root window with these two masks, because the
    // manager is the client that selects substructure redirection there.
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

std::optional<quint32> currentDesktop()
{
    xcb_connection_t* connection = x11();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, atomNamed("_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL, 0, 1),
        nullptr);
    std::optional<quint32> desktop;
    // An absent property comes back with length 0 and leaves the result empty; four bytes are
    // exactly one 32-bit number.
    if (reply && xcb_get_property_value_length(reply) == 4)
        desktop = *static_cast<const quint32*>(xcb_get_property_value(reply));
    std::free(reply);
    return desktop;
}

// Whether the window manager marks the window hidden, as it does a minimised one.
bool isMarkedHidden(WId window)
{
    xcb_connection_t* connection = x11();
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, xcb_window_t(window), atomNamed("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64),
        nullptr);
    bool hidden = false;
    if (reply && reply->format == 32) {
        const auto* states = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        // The length is in bytes, so 8 bytes give two atoms. The request asked for at most 64
        // units of 32 bits, so no more than 64 states are looked at.
        const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
        hidden = std::find(states, states + count, atomNamed("_NET_WM_STATE_HIDDEN")) != states + count;
    }
    std::free(reply);
    return hidden;
}

// Writes the desktop number straight into the window's property, behind the
// window manager's back, as a window restored from elsewhere can carry it.
void strandOnDesktop(WId window, quint32 desktop)
{
    xcb_connection_t* connection = x11();
    // xcb takes format 32 data as packed 32-bit values, so the address of a single quint32 is
    // enough for one element.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window), atomNamed("_NET_WM_DESKTOP"),
                        XCB_ATOM_CARDINAL, 32, 1, &desktop);
    xcb_flush(connection);
}

TEST(WindowDesktopRepair, PutsAWindowFromADesktopThatIsGoneOnTheCurrentOneOnce)
{
    QProcess windowManager; // ended with the test
    windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    ASSERT_TRUE(windowManager.waitForStarted(10000));
    ASSERT_TRUE(nimbrel::testing::waitForWindowManager());
    nimbrel::testing::ManualClock clock;
    WindowDesktopRepair repair(clock);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Stranded"));
    window.resize(300, 200);
    window.show();
    QWindow* handle = window.windowHandle();
    ASSERT_TRUE(spinUntil([&] { return windowDesktop(window.winId()).has_value(); }, nimbrel::testing::patience)) << "the manager placed it";
    const WindowDesktop placed = *windowDesktop(window.winId());
    ASSERT_TRUE(placed.isOnADesktop());

    repair.repair(handle); // on a desktop: left alone
    EXPECT_EQ(repair.attempts(window.winId()), 0);

    // The user looks at another desktop while the window's number names none.
    ASSERT_GT(placed.desktopCount, 1u);
    // Picks a desktop other than the window's own: 1 if it was placed on 0, otherwise 0. Both
    // exist, as there are at least two. Because it differs, arriving there cannot be confused with
    // going back to where the window began.
    const quint32 current = placed.desktop == 0 ? 1 : 0;
    switchToDesktop(current);
    ASSERT_TRUE(spinUntil([&] { return currentDesktop() == current; }, nimbrel::testing::patience));
    // Desktops are numbered from 0, so with four of them this writes 9, which names none.
    strandOnDesktop(window.winId(), placed.desktopCount + 5);
    ASSERT_TRUE(spinUntil([&] { return !windowDesktop(window.winId())->isOnADesktop(); }, nimbrel::testing::patience));
    // The manager unmaps a window of a desktop not shown, and Qt then calls it
    // minimised; the user did not minimise it, so it is still repaired.
    ASSERT_TRUE(spinUntil([&] { return (handle->windowState() & Qt::WindowMinimized) != 0; }, nimbrel::testing::patience));
    repair.repair(handle);
    EXPECT_EQ(repair.attempts(window.winId()), 1);
    EXPECT_TRUE(spinUntil([&] { return windowDesktop(window.winId())->desktop == current; }, nimbrel::testing::patience))
        << "moved to the desktop on screen";
    // No real time passes here. The move has to be seen above first, because the repair judges the
    // result once the settle delay is over.
    clock.advance(WindowDesktopRepair::settleDelay);
    EXPECT_EQ(repair.attempts(window.winId()), 0) << "found on a desktop again, so a later loss is repaired again";

    // Minimised by the user, a stranded window is left where it is.
    ASSERT_TRUE(spinUntil([&] { return (handle->windowState() & Qt::WindowMinimized) == 0; }, nimbrel::testing::patience)) << "shown again";
    window.showMinimized();
    // Qt's minimised state was also set when the manager merely unmapped the window, so it cannot
    // show who did it. The hidden mark is what tells a window minimised by the user apart.
    ASSERT_TRUE(spinUntil([&] { return isMarkedHidden(window.winId()); }, nimbrel::testing::patience));
    strandOnDesktop(window.winId(), placed.desktopCount + 5);
    ASSERT_TRUE(spinUntil([&] { return !windowDesktop(window.winId())->isOnADesktop(); }, nimbrel::testing::patience));
    repair.repair(handle);
    // The count was back at 0 before this call, so an attempt made here would show as 1.
    EXPECT_EQ(repair.attempts(window.winId()), 0);

    window.hide();
    windowManager.terminate();
    windowManager.waitForFinished(5000);
}

} // namespace
} // namespace nimbrel
