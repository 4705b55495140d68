/*
 * Runs NetlinkPathMonitor against the real kernel inside a network namespace and checks the paths
 * it reports. The fixture builds a veth pair, enters the namespace and starts the monitor, whose
 * pathChanged signal appends to `reports`. A test then changes an address or a route with `ip`,
 * calls settle() so that the kernel's message arrives and the manual clock passes the settle time,
 * and reads `reports` by index. The length of that list is the number of changes announced so far,
 * the first being the one from start().
 */
#include "platform/linux/NetlinkPathMonitor.h"
#include "support/ManualClock.h"
#include "support/NetworkNamespace.h"
#include "support/Waiting.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace std::chrono_literals;

namespace {

// A host of the test's with one link (a veth pair, both ends up) and the
// monitor watching it from inside.
struct NetlinkHost : ::testing::Test {
    void SetUp() override
    {
        NIMBREL_SKIP_WITHOUT_NAMESPACES();
        ASSERT_TRUE(host.valid());
        ASSERT_TRUE(
            host.ip({QStringLiteral("link"), QStringLiteral("add"), QStringLiteral("a0"), QStringLiteral("type"),
                     QStringLiteral("veth"), QStringLiteral("peer"), QStringLiteral("name"), QStringLiteral("a1")}));
        // A veth end has a carrier only while its peer is up too, so both ends are raised although
        // only a0 gets addresses.
        for (const char* end : {"a0", "a1"})
            ASSERT_TRUE(host.ip(
                {QStringLiteral("link"), QStringLiteral("set"), QString::fromLatin1(end), QStringLiteral("up")}));
        // The namespace is entered before the monitor exists, because a socket belongs to the
        // namespace its thread was in when it was opened.
        inside = std::make_unique<nimbrel::testing::NetworkNamespace::Scope>(host.enter());
        ASSERT_TRUE(inside->entered());
        monitor = std::make_unique<NetlinkPathMonitor>(clock);
        // Connected before start(), since the tests expect the first report to be there already
        // when their bodies begin.
        QObject::connect(monitor.get(), &NetworkPathMonitor::pathChanged,
                         [this](const NetworkPath& path) { reports.append(path); });
        monitor->start();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order. After a skipped SetUp both pointers are still null and
        // the resets do nothing.
        monitor.reset();
        inside.reset();
    }

    bool ip(QStringList arguments) { return host.ip(arguments); }
    // Waits until the kernel's message has arrived, then lets the burst settle.
    void settle()
    {
        // A pending timer is the sign that the monitor has heard the kernel. Advancing the clock
        // earlier would use up the settle time before the timer was set.
        EXPECT_TRUE(nimbrel::testing::spinUntil([&] { return clock.pendingTimers() > 0; }, nimbrel::testing::patience));
        clock.advance(NetlinkPathMonitor::settleTime);
    }

    nimbrel::testing::NetworkNamespace host;
    nimbrel::testing::ManualClock clock;
    std::unique_ptr<nimbrel::testing::NetworkNamespace::Scope> inside;
    std::unique_ptr<NetlinkPathMonitor> monitor;
    QList<NetworkPath> reports;
};

} // namespace

TEST_F(NetlinkHost, ReportsAddressesAndDefaultRoutesAsTheyComeAndGo)
{
    ASSERT_EQ(reports.size(), 1);
    EXPECT_FALSE(reports[0].isUsable());

    ASSERT_TRUE(ip({QStringLiteral("addr"), QStringLiteral("add"), QStringLiteral("10.77.0.1/24"),
                    QStringLiteral("dev"), QStringLiteral("a0")}));
    settle();
    ASSERT_EQ(reports.size(), 2);
    ASSERT_EQ(reports[1].addresses.size(), 1);
    EXPECT_TRUE(reports[1].addresses.values().first().endsWith(u"/10.77.0.1/24"));
    EXPECT_TRUE(reports[1].defaultRoutes.isEmpty());

    ASSERT_TRUE(ip({QStringLiteral("route"), QStringLiteral("add"), QStringLiteral("default"), QStringLiteral("via"),
                    QStringLiteral("10.77.0.254")}));
    settle();
    ASSERT_EQ(reports.size(), 3);
    ASSERT_EQ(reports[2].defaultRoutes.size(), 1);
    EXPECT_TRUE(reports[2].defaultRoutes.values().first().endsWith(u"/10.77.0.254"));

    ASSERT_TRUE(ip({QStringLiteral("addr"), QStringLiteral("del"), QStringLiteral("10.77.0.1/24"),
                    QStringLiteral("dev"), QStringLiteral("a0")}));
    settle();
    // Losing the address and losing the route fall within one settle time, so they make one
    // report, from three to four, and not two.
    ASSERT_EQ(reports.size(), 4);
    EXPECT_FALSE(reports[3].isUsable());
    EXPECT_TRUE(reports[3].defaultRoutes.isEmpty()); // the kernel took the route with its subnet
}

TEST_F(NetlinkHost, NoiseIsNoChange)
{
    // This address is the baseline: the first command below changes it, and the second needs its
    // subnet to reach the gateway 10.77.0.254.
    ASSERT_TRUE(ip({QStringLiteral("addr"), QStringLiteral("add"), QStringLiteral("10.77.0.1/24"),
                    QStringLiteral("dev"), QStringLiteral("a0")}));
    settle();
    ASSERT_EQ(reports.size(), 2);

    struct Noise {
        const char* what;
        QStringList command;
    };
    const Noise noises[] = {
        {"a refreshed lifetime",
         {QStringLiteral("addr"), QStringLiteral("change"), QStringLiteral("10.77.0.1/24"), QStringLiteral("dev"),
          QStringLiteral("a0"), QStringLiteral("valid_lft"), QStringLiteral("3600"), QStringLiteral("preferred_lft"),
          QStringLiteral("3600")}},
        {"a route that is not a default one",
         {QStringLiteral("route"), QStringLiteral("add"), QStringLiteral("10.88.0.0/16"), QStringLiteral("via"),
          QStringLiteral("10.77.0.254")}},
        {"an address on loopback",
         {QStringLiteral("addr"), QStringLiteral("add"), QStringLiteral("10.99.0.1/24"), QStringLiteral("dev"),
          QStringLiteral("lo")}},
    };
    for (const Noise& noise : noises) {
        SCOPED_TRACE(noise.what);
        ASSERT_TRUE(ip(noise.command));
        // settle() also expects a timer to have been started, so an unchanged count means that the
        // monitor heard the message and found nothing new in it, not that it missed it.
        settle();
        EXPECT_EQ(reports.size(), 2);
    }
}
