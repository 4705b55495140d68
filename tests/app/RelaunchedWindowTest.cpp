/*
 * Runs the program under a real window manager, gives its main window a known frame, then makes it
 * relaunch over D-Bus and compares the new process's window with the old one. Frames and window
 * ids come from command-line tools, while the maximised state is read and requested over the
 * test's own X connection. Both the process id and the window id change at a relaunch, so the
 * helpers take them as arguments and hold nothing between calls. Window changes arrive some time
 * after they are asked for, which is why the checks poll.
 */
#include "Desktop.h"
#include "ProgramFixture.h"

#include "model/BusNames.h"
#include "support/Waiting.h"
#include "support/WindowManagerReady.h"

#include <QGuiApplication>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

#include <signal.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace nimbrel {
namespace {

using testing::ProgramFixture;

xcb_connection_t* x11()
{
    // The native interface is null unless Qt runs on its xcb platform, so the helpers that use
    // this connection need that platform.
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_atom_t atomNamed(const char* name)
{
    // The 0 lets the server create a name it does not know yet, so a missing reply means the
    // request failed, and the caller then gets XCB_ATOM_NONE. Each call is a round trip to the
    // server.
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(x11(), xcb_intern_atom(x11(), 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The program's main window, as the display lists it.
std::optional<xcb_window_t> mainWindowOf(qint64 pid)
{
    QString windows;
    if (!testing::runTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                                     QString::number(pid), QStringLiteral("--name"), QStringLiteral("^Nimbrel$")},
                          &windows))
        return std::nullopt;
    const QStringList ids = windows.split(u'\n', Qt::SkipEmptyParts);
    // No match and several matches both give nothing, so a polling caller goes on until exactly
    // one visible window bears the title.
    return ids.size() == 1 ? std::optional(xcb_window_t(ids[0].toUInt())) : std::nullopt;
}

// Every window so named, with the process that says it owns it: for a wait that failed.
QString windowsNamedNimbrel()
{
    QString windows;
    testing::runTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^Nimbrel$")}, &windows);
    QString listed;
    for (const QString& id : windows.split(u'\n', Qt::SkipEmptyParts)) {
        QString pid;
        testing::runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowpid"), id}, &pid);
        QString state;
        testing::runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id}, &state);
        const qsizetype mapState = state.indexOf(u"Map State:");
        // Cuts from the label to the end of its line, such as "Map State: IsViewable", out of
        // xwininfo's longer report.
        listed += QStringLiteral("%1 (pid %2, %3) ").arg(id, pid.trimmed(), state.mid(mapState, state.indexOf(u'\n', mapState) - mapState));
    }
    return listed;
}

// Where the window stands and how large it is inside its decorations.
std::optional<QRect> placeOf(qint64 pid)
{
    // The predicate takes any rectangle, so the callers compare place and size themselves.
    return testing::viewableWindow({QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"), QStringLiteral("^Nimbrel$")},
                                   [](QRect) { return true; });
}

bool isMaximised(xcb_window_t window)
{
    // Lengths in this request count 32-bit units, so up to 64 state atoms are fetched.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        x11(), xcb_get_property(x11(), 0, window, atomNamed("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64), nullptr);
    int found = 0;
    // Without a reply, found stays 0 and the window counts as not maximised.
    if (reply) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        // The value's length is in bytes and an atom takes four, so 8 bytes are two atoms. A
        // window with no state has length 0 and skips the loop.
        for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i)
            found += atoms[i] == atomNamed("_NET_WM_STATE_MAXIMIZED_VERT") || atoms[i] == atomNamed("_NET_WM_STATE_MAXIMIZED_HORZ");
    }
    std::free(reply);
    // Both directions are needed: a window stretched only vertically gives 1 and is not maximised.
    return found == 2;
}

// Asked of the window manager as a taskbar asks it.
void askToMaximise(xcb_window_t window, bool maximised)
{
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atomNamed("_NET_WM_STATE");
    // In this message 1 adds the states and 0 removes them. One message names both directions, so
    // they change together.
    message.data.data32[0] = maximised ? 1 : 0;
    message.data.data32[1] = atomNamed("_NET_WM_STATE_MAXIMIZED_VERT");
    message.data.data32[2] = atomNamed("_NET_WM_STATE_MAXIMIZED_HORZ");
    message.data.data32[3] = 2; // from a pager
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x11())).data->root;
    // Sent to the root window with the substructure masks, because that is where a window manager
    // listens for such requests. The window concerned is named inside the message.
    xcb_send_event(x11(), 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    // No reply is read here, so without the flush the request could stay in XCB's output buffer.
    xcb_flush(x11());
}

// Into the demo and out of it again, the window comes back where the person
// left it, at that size, and maximised when it was.
TEST(RelaunchedWindow, KeepsItsFrameAndItsMaximisedStateIntoAndOutOfTheDemo)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the real transport runs only in a network namespace, which needs root";
    if (!testing::toolsInstalled({"openbox", "xdotool", "xwininfo"}))
        GTEST_SKIP();
    ProgramFixture program;
    ASSERT_TRUE(program.ready());
    // The window manager is up before the program starts, so the first window is already framed
    // and placed by it.
    testing::DesktopProcess windowManager(QStringLiteral("openbox"), {}, QProcessEnvironment::systemEnvironment());
    ASSERT_TRUE(testing::waitForWindowManager()) << "openbox is up";
    program.setTransportPreference(std::nullopt);
    program.start({}, true);
    std::optional<qint64> running = program.ownerPid();
    ASSERT_TRUE(running);
    std::optional<xcb_window_t> window;
    // The predicate stores what it finds, so window holds the id once the poll succeeds. In the
    // failure text, kill with signal 0 sends nothing and only tells whether the process exists.
    ASSERT_TRUE(testing::pollUntil([&] { return (window = mainWindowOf(*running)).has_value(); }))
        << "the first window of " << *running << (::kill(pid_t(*running), 0) == 0 ? ", running" : ", gone")
        << "; windows so named: " << windowsNamedNimbrel().toStdString() << "; its errors: " << program.firstErrors().toStdString();

    const QString id = QString::number(*window);
    ASSERT_TRUE(testing::runTool(QStringLiteral("xdotool"), {QStringLiteral("windowsize"), id, QStringLiteral("910"), QStringLiteral("650")}));
    ASSERT_TRUE(testing::runTool(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), id, QStringLiteral("130"), QStringLiteral("90")}));
    std::optional<QRect> left;
    // The size must match exactly, but decorations can push the inner area right and down of the
    // 130,90 asked for, so the place is only bounded from below. The frame measured here, not the
    // one asked for, is what the later checks compare with.
    ASSERT_TRUE(testing::pollUntil([&] {
        left = placeOf(*running);
        return left && left->size() == QSize(910, 650) && left->x() >= 130 && left->y() >= 90;
    })) << "moved and sized";

    // Replaces running and window with those of the new process, so the code after a successful
    // call speaks of the new window. It gives false at the first stage that fails.
    const auto relaunchInto = [&](const QString& choice) {
        const QDBusMessage asked = program.call(bus_names::applicationInterface, QStringLiteral("ActivateAction"),
                                                {QStringLiteral("relaunch"), QVariantList {choice}, QVariantMap {}}, testing::patience);
        // The old process must be gone before the owner is asked for, or the answer could still be
        // the old one.
        if (asked.type() != QDBusMessage::ReplyMessage || !testing::waitForExit(*running))
            return false;
        const std::optional<qint64> next = program.ownerPid();
        if (!next || next == running)
            return false;
        running = next;
        return testing::pollUntil([&] { return (window = mainWindowOf(*running)).has_value(); });
    };

    ASSERT_TRUE(relaunchInto(QStringLiteral("demo")));
    std::optional<QRect> shown;
    // The assignment keeps the last measured frame for the failure text, while the comparison asks
    // for the same place and size to the pixel.
    EXPECT_TRUE(testing::pollUntil([&] { return (shown = placeOf(*running)) == left; }))
        << "into the demo: " << (shown ? shown->width() : 0) << "x" << (shown ? shown->height() : 0);

    askToMaximise(*window, true);
    // The relaunch waits until the state is really set, since the request alone changes nothing at
    // once.
    ASSERT_TRUE(testing::pollUntil([&] { return isMaximised(*window); }));
    ASSERT_TRUE(relaunchInto(QStringLiteral("kde")));
    EXPECT_TRUE(testing::pollUntil([&] { return isMaximised(*window); })) << "out of the demo, maximised still";
    // A maximised window hides its normal frame, so only undoing the maximise shows whether that
    // frame came across too.
    askToMaximise(*window, false);
    // Openbox keeps the frame it restores from the moment the maximise is
    // asked, which on a busy machine may come before it has put its 1 px
    // border round the window: a pixel's offset, never more.
    const auto restored = [&] {
        shown = placeOf(*running);
        return shown && shown->size() == left->size() && std::abs(shown->x() - left->x()) <= 1 &&
               std::abs(shown->y() - left->y()) <= 1;
    };
    EXPECT_TRUE(testing::pollUntil(restored))
        << "restored to its frame: " << (shown ? shown->x() : 0) << "," << (shown ? shown->y() : 0) << " "
        << (shown ? shown->width() : 0) << "x" << (shown ? shown->height() : 0) << " rather than " << left->x() << "," << left->y();

    // The reply is not looked at: the process ending within the bound is the proof that it quit.
    program.call(bus_names::applicationInterface, QStringLiteral("ActivateAction"),
                 {QStringLiteral("quit"), QVariantList {}, QVariantMap {}}, testing::patience);
    EXPECT_TRUE(testing::waitForExit(*running, 10s));
}

} // namespace
} // namespace nimbrel
