#include "platform/linux/PortalGlobalShortcut.h"

#include "platform/linux/DesktopGlobalShortcut.h"

#include "ControlAltK.h"
#include "support/PrivateSessionBus.h"
#include "support/StandInShortcutsPortal.h"
#include "support/Waiting.h"

#include <QDBusConnection>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <future>

using namespace std::chrono_literals;
using nimbrel::testing::spinUntil;

namespace nimbrel {
namespace {

// Asked from another thread, so that the stand-in, on this one, can answer.
bool offered(QDBusConnection bus)
{
    auto asked = std::async(std::launch::async, [bus] { return PortalGlobalShortcut::isOffered(bus); });
    // A wait of zero only looks whether the answer is there, so this thread is not held up between
    // polls.
    nimbrel::testing::pollUntil([&] { return asked.wait_for(0s) == std::future_status::ready; });
    return asked.get();
}

using testing::controlAltK;

TEST(PortalGlobalShortcut, BindsThroughTheSessionAndTheCompositorsPressActivatesIt)
{
    nimbrel::testing::PrivateSessionBus bus;
    ASSERT_TRUE(bus.busRunning());
    QDBusConnection desktop = QDBusConnection::connectToBus(bus.address(), QStringLiteral("portal"));
    // The block below ends before the connections are closed, so the shortcut and the portal are
    // destroyed while their bus is still there.
    QDBusConnection ours = QDBusConnection::connectToBus(bus.address(), QStringLiteral("program"));
    {
        EXPECT_FALSE(offered(ours)) << "no portal yet";
        testing::StandInShortcutsPortal portal(desktop);
        ASSERT_TRUE(offered(ours));
        PortalGlobalShortcut shortcut(ours);
        QSignalSpy activated(&shortcut, &GlobalShortcut::activated);
        QSignalSpy refused(&shortcut, &GlobalShortcut::refused);
        // True says only that the request is under way. The same call returns true further down,
        // where the user refuses.
        ASSERT_TRUE(shortcut.bind(controlAltK));
        EXPECT_TRUE(spinUntil([&] { return shortcut.hasSession(); }, nimbrel::testing::patience)) << "session " << qPrintable(portal.session);
        ASSERT_TRUE(spinUntil([&] { return portal.triggers.size() == 1; }, nimbrel::testing::patience));
        EXPECT_EQ(portal.triggers.first(), QStringLiteral("CTRL+ALT+k"));
        EXPECT_TRUE(shortcut.hasSession());
        portal.press(QStringLiteral("open-nimbrel"));
        ASSERT_TRUE(spinUntil([&] { return activated.size() == 1; }, nimbrel::testing::patience));
        // The signal carries the shortcut's id, and only "open-nimbrel" is ours. The events are
        // run once before the count is checked, as there is no change to wait for.
        portal.press(QStringLiteral("another"));
        QCoreApplication::processEvents();
        EXPECT_EQ(activated.size(), 1) << "another program's shortcut";
        EXPECT_TRUE(refused.isEmpty());

        shortcut.unbind();
        EXPECT_FALSE(shortcut.hasSession());
        // The refusal is tried on the object that has just been unbound, so this also shows that
        // it can ask for a new session.
        portal.refuseBinds = true;
        ASSERT_TRUE(shortcut.bind(controlAltK));
        ASSERT_TRUE(spinUntil([&] { return refused.size() == 1; }, nimbrel::testing::patience)) << "the user said no";
    }
    QDBusConnection::disconnectFromBus(ours.name());
    QDBusConnection::disconnectFromBus(desktop.name());
}

TEST(DesktopGlobalShortcut, AWaylandSessionWithoutThePortalReachesOnlySomePrograms)
{
    nimbrel::testing::PrivateSessionBus bus;
    ASSERT_TRUE(bus.busRunning());
    // The environment belongs to the whole process, so both values are kept here and put back at
    // the end for the tests that follow.
    const QByteArray session = qgetenv("XDG_SESSION_TYPE");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    // With this variable gone, the session's type is the only thing that differs between the two
    // rounds.
    qunsetenv("WAYLAND_DISPLAY");
    {
        QDBusConnection ours = QDBusConnection::connectToBus(bus.address(), QStringLiteral("chooser"));
        for (const auto& [type, everyProgram] : {std::pair("x11", true), std::pair("wayland", false)}) {
            qputenv("XDG_SESSION_TYPE", type);
            EXPECT_EQ(makeDesktopGlobalShortcut(ours)->reachesEveryProgram(), everyProgram) << type;
        }
        QDBusConnection::disconnectFromBus(ours.name());
    }
    qputenv("XDG_SESSION_TYPE", session);
    if (!wayland.isEmpty())
        qputenv("WAYLAND_DISPLAY", wayland);
}

} // namespace
} // namespace nimbrel
