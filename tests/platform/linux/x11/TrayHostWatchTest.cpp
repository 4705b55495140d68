#include "app/TrayHostWatch.h"

#include "support/PrivateSessionBus.h"
#include "support/ScreenSelectionOwner.h"
#include "support/Waiting.h"

#include <QDBusConnectionInterface>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using nimbrel::testing::spinUntil;

namespace nimbrel {
namespace {

TEST(TrayHostWatch, FollowsTheStatusNotifierWatcherAsItComesAndGoes)
{
    nimbrel::testing::PrivateSessionBus bus;
    ASSERT_TRUE(bus.busRunning());
    QDBusConnection ours = QDBusConnection::connectToBus(bus.address(), QStringLiteral("tray-watch"));
    QDBusConnection host = QDBusConnection::connectToBus(bus.address(), QStringLiteral("tray-host"));
    {
        TrayHostWatch watch(ours);
        QSignalSpy changed(&watch, &TrayHostWatch::changed);
        EXPECT_FALSE(watch.hasTrayHost()) << "the display has no tray of either kind";

        ASSERT_TRUE(host.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));
        ASSERT_TRUE(spinUntil([&] { return watch.hasTrayHost(); }, 5s));
        // A watch made while the host is there learns it from the answer to its question.
        TrayHostWatch later(ours);
        EXPECT_TRUE(spinUntil([&] { return later.hasTrayHost(); }, 5s));
        host.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
        ASSERT_TRUE(spinUntil([&] { return !watch.hasTrayHost(); }, 5s));
        EXPECT_EQ(changed.size(), 2);
    }
    QDBusConnection::disconnectFromBus(ours.name());
    QDBusConnection::disconnectFromBus(host.name());
}

TEST(TrayHostWatch, CountsAnXEmbedTrayThatOwnsTheScreensTraySelection)
{
    nimbrel::testing::PrivateSessionBus bus;
    ASSERT_TRUE(bus.busRunning());
    QDBusConnection ours = QDBusConnection::connectToBus(bus.address(), QStringLiteral("tray-watch"));
    {
        TrayHostWatch watch(ours);
        EXPECT_FALSE(watch.hasTrayHost());
        {
            nimbrel::testing::ScreenSelectionOwner tray("_NET_SYSTEM_TRAY_S");
            ASSERT_TRUE(tray.owns());
            EXPECT_TRUE(watch.hasTrayHost()) << "no StatusNotifier watcher, but a tray on the display";
        }
        EXPECT_TRUE(spinUntil([&] { return !watch.hasTrayHost(); }, 5s)) << "the tray quit";
    }
    QDBusConnection::disconnectFromBus(ours.name());
}

} // namespace
} // namespace nimbrel
