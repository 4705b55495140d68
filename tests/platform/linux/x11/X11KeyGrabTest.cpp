/*
 * Tests the shortcut grabbed straight from the X server, with real key presses and real competing
 * grabs. X refuses a grab that another client holds, so OtherClient, with a connection of its own,
 * serves as the probe: whether it can take a combination tells whether X11KeyGrab holds it. Key
 * presses come from xdotool and return as `activated` signals through the event loop.
 */
#include "platform/linux/X11KeyGrab.h"

#include "platform/linux/QtXcbConnection.h"

#include "ControlAltK.h"
#include "support/Waiting.h"

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

using namespace std::chrono_literals;
using nimbrel::testing::spinUntil;

namespace nimbrel {
namespace {

using testing::controlAlt;
using testing::controlAltK;
using testing::keyK;

// Another program on the display, for grabs held elsewhere.
struct OtherClient {
    // A null display name means the one in DISPLAY. The connection must be separate from Qt's,
    // since grabs conflict only between different clients.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    ~OtherClient() { xcb_disconnect(connection); }
    // Whether it could take the grab in every Lock and Num Lock state.
    bool grab(quint32 key, quint32 modifiers)
    {
        // X matches a grab's modifiers exactly, so Control+Alt needs four grabs: plain, with Lock,
        // with Num Lock and with both. The loop goes on after a refusal, and the states it did get
        // stay held until ungrab() or the disconnect.
        bool all = true;
        for (quint32 locks : {0u, quint32(XCB_MOD_MASK_LOCK), quint32(XCB_MOD_MASK_2), quint32(XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2)}) {
            const xcb_void_cookie_t cookie = xcb_grab_key_checked(connection, 1, root, quint16(modifiers | locks),
                                                                  xcb_keycode_t(key), XCB_GRAB_MODE_ASYNC,
                                                                  XCB_GRAB_MODE_ASYNC);
            // Waits for the server's verdict: null for success, otherwise an error that the caller
            // must free. Freeing null does nothing.
            xcb_generic_error_t* error = xcb_request_check(connection, cookie);
            all = all && error == nullptr;
            std::free(error);
        }
        return all;
    }
    // The flush is needed because xcb only queues the request.
    void ungrab() { xcb_ungrab_key(connection, XCB_GRAB_ANY, root, XCB_MOD_MASK_ANY), xcb_flush(connection); }
};

bool typeKeys(const QStringList& keys)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), QStringList {QStringLiteral("key")} + keys);
    return xdotool.waitForFinished(-1) && xdotool.exitCode() == 0;
}

TEST(X11KeyGrab, FiresWithTheServerTimeWhetherNumLockIsOnOrOff)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    X11KeyGrab grab(qtXcbConnection());
    QSignalSpy activated(&grab, &GlobalShortcut::activated);
    ASSERT_TRUE(grab.bind(controlAltK));

    ASSERT_TRUE(typeKeys({QStringLiteral("ctrl+alt+k")}));
    ASSERT_TRUE(spinUntil([&] { return activated.size() == 1; }, nimbrel::testing::patience));
    EXPECT_NE(activated.at(0).at(0).toUInt(), 0u) << "the press's own time, for the window manager";

    // Num Lock is pressed again at the end, so the display is left in the state it was in.
    ASSERT_TRUE(typeKeys({QStringLiteral("Num_Lock"), QStringLiteral("ctrl+alt+k"), QStringLiteral("Num_Lock")}));
    ASSERT_TRUE(spinUntil([&] { return activated.size() == 2; }, nimbrel::testing::patience)) << "Num Lock on";

    // The right combination is typed last, so its activation tells that the wrong one before it
    // has been through as well.
    ASSERT_TRUE(typeKeys({QStringLiteral("ctrl+shift+k"), QStringLiteral("ctrl+alt+k")}));
    ASSERT_TRUE(spinUntil([&] { return activated.size() == 3; }, nimbrel::testing::patience));
    EXPECT_EQ(activated.size(), 3) << "other modifiers with the key are not the shortcut";
}

TEST(X11KeyGrab, ACombinationHeldElsewhereIsRefusedAndLeavesNothingOfOursGrabbed)
{
    OtherClient other;
    ASSERT_TRUE(other.grab(keyK, controlAlt));
    X11KeyGrab grab(qtXcbConnection());
    EXPECT_FALSE(grab.bind(controlAltK));
    EXPECT_FALSE(grab.isBound());
    other.ungrab();

    // `grab` is still alive here, so its destructor cannot have released anything. Had the refused
    // bind kept even one of the four states, this client would be refused it.
    OtherClient third;
    EXPECT_TRUE(third.grab(keyK, controlAlt)) << "a refused bind gave back the states it had taken";
}

TEST(X11KeyGrab, BindingAgainHoldsOneGrabAndUnbindingLetsItGo)
{
    X11KeyGrab grab(qtXcbConnection());
    ASSERT_TRUE(grab.bind(controlAltK));
    // The second bind of the same keys must not fail on the grab that the first one holds.
    ASSERT_TRUE(grab.bind(controlAltK));
    const ShortcutKeys controlAltJ {44, controlAlt, QStringLiteral("CTRL+ALT+j")};
    ASSERT_TRUE(grab.bind(controlAltJ));
    {
        OtherClient other;
        EXPECT_TRUE(other.grab(keyK, controlAlt)) << "binding another key let the first one go";
        // 44 is the key bound last, so this refusal shows that the new grab is held while K is
        // free. Leaving the block disconnects the probe and drops what it took.
        EXPECT_FALSE(other.grab(44, controlAlt));
    }
    grab.unbind();
    OtherClient other;
    EXPECT_TRUE(other.grab(44, controlAlt));
}

TEST(X11KeyGrab, OffX11EveryBindIsRefused)
{
    X11KeyGrab grab(nullptr);
    EXPECT_FALSE(grab.bind(controlAltK));
}

} // namespace
} // namespace nimbrel
