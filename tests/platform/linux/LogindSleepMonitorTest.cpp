/*
 * Plays a night's sleep through a fake logind on a private bus: start watching, announce the
 * sleep, finish the work, wake up. The fake records each inhibitor asked for and counts those
 * still held, which shows when the monitor lets the machine go on.
 */
#include "platform/linux/LogindSleepMonitor.h"
#include "support/FakeLogin1.h"
#include "support/PrivateSessionBus.h"
#include "support/Waiting.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace std::chrono_literals;
using nimbrel::testing::pollUntil;
using nimbrel::testing::spinUntil;

// While watching, a delay inhibitor holds the sleep back until whoever keeps
// the sleep's delay lets go; on wake it is taken again.
TEST(LogindSleepMonitor, HoldsTheSleepBackUntilItsWorkIsDone)
{
    nimbrel::testing::PrivateSessionBus bus;
    ASSERT_TRUE(bus.busRunning());
    nimbrel::testing::FakeLogin1 login1(bus.address());
    ASSERT_TRUE(login1.valid());
    const QString name = QStringLiteral("sleep-monitor");
    {
        LogindSleepMonitor monitor(QDBusConnection::connectToBus(bus.address(), name));
        // Stands for work that is still running: the handler below copies the delay out of the
        // signal, and the inhibitor stays held as long as this copy lives.
        SleepDelay kept;
        int sleeps = 0;
        int wakes = 0;
        QObject::connect(&monitor, &SleepMonitor::aboutToSleep, [&](const SleepDelay& delay) {
            kept = delay;
            ++sleeps;
        });
        QObject::connect(&monitor, &SleepMonitor::wokeUp, [&] { ++wakes; });
        monitor.start();
        ASSERT_TRUE(spinUntil([&] { return login1.inhibitions().size() == 1; }, 5s));
        EXPECT_EQ(login1.inhibitions()[0].what, u"sleep");
        EXPECT_EQ(login1.inhibitions()[0].mode, u"delay");
        ASSERT_TRUE(pollUntil([&] { return login1.heldInhibitors() == 1; }));

        login1.prepareForSleep(true);
        ASSERT_TRUE(spinUntil([&] { return sleeps == 1; }, 5s));
        EXPECT_EQ(login1.heldInhibitors(), 1) << "released while the work still ran";
        kept.reset();
        // Checked without waiting, as letting go of the last copy must release the inhibitor at
        // once.
        EXPECT_EQ(login1.heldInhibitors(), 0);

        login1.prepareForSleep(false);
        // inhibitions() lists requests over time, so it grows to 2 although only one is held.
        ASSERT_TRUE(spinUntil([&] { return wakes == 1 && login1.inhibitions().size() == 2; }, 5s));
        EXPECT_TRUE(pollUntil([&] { return login1.heldInhibitors() == 1; }));
    }
    QDBusConnection::disconnectFromBus(name);
    // With the monitor gone, nothing may keep holding back the sleep.
    EXPECT_TRUE(pollUntil([&] { return login1.heldInhibitors() == 0; }));
}
