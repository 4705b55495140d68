/*
 * Joins two network namespaces with a veth pair and checks which netlink groups notice that the
 * far end goes down and up. One watcher listens for link messages, the other for IPv4 addresses
 * and routes; only the first may fire.
 */
#include "platform/linux/NetlinkChanges.h"
#include "support/NetworkNamespace.h"
#include "support/Waiting.h"

#include <gtest/gtest.h>

#include <linux/rtnetlink.h>

using namespace nimbrel;
using namespace nimbrel::testing;
using namespace std::chrono_literals;

// The far end of a link going down and up again moves no address or route
// here, only this end's carrier: with the links' group it is a change.
TEST(NetlinkChanges, ACarrierThatGoesAndComesBackIsAChange)
{
    NIMBREL_SKIP_WITHOUT_NAMESPACES();
    NetworkNamespace near;
    NetworkNamespace far;
    ASSERT_TRUE(near.valid() && far.valid());
    // Creates both ends at once, with n0 here and f0 placed straight into the other namespace.
    ASSERT_TRUE(near.ip({QStringLiteral("link"), QStringLiteral("add"), QStringLiteral("n0"), QStringLiteral("type"),
                         QStringLiteral("veth"), QStringLiteral("peer"), QStringLiteral("name"), QStringLiteral("f0"),
                         QStringLiteral("netns"), far.name()}));
    ASSERT_TRUE(near.ip({QStringLiteral("addr"), QStringLiteral("add"), QStringLiteral("10.77.0.1/24"),
                         QStringLiteral("dev"), QStringLiteral("n0")}));
    ASSERT_TRUE(near.ip({QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("n0"), QStringLiteral("up")}));
    ASSERT_TRUE(far.ip({QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("f0"), QStringLiteral("up")}));

    // A netlink socket belongs to the namespace its thread is in when it is opened, so both
    // watchers are started inside this scope. The address and links are set up earlier, so that
    // work is not reported as a change.
    const NetworkNamespace::Scope inside = near.enter();
    ASSERT_TRUE(inside.entered());
    NetlinkChanges links(RTMGRP_LINK);
    NetlinkChanges addressesAndRoutes(RTMGRP_IPV4_IFADDR | RTMGRP_IPV4_ROUTE);
    ASSERT_TRUE(links.start() && addressesAndRoutes.start());
    int linkChanges = 0;
    int otherChanges = 0;
    QObject::connect(&links, &NetlinkChanges::changed, [&] { ++linkChanges; });
    QObject::connect(&addressesAndRoutes, &NetlinkChanges::changed, [&] { ++otherChanges; });

    for (const char* state : {"down", "up"}) {
        SCOPED_TRACE(state);
        // Taken anew for each state, so the change seen for down does not satisfy the wait for up.
        const int before = linkChanges;
        ASSERT_TRUE(far.ip({QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("f0"),
                            QString::fromLatin1(state)}));
        EXPECT_TRUE(spinUntil([&] { return linkChanges > before; }, patience));
    }
    // n0 itself was never set down, so it keeps its address and route, and the second watcher has
    // nothing to report.
    EXPECT_EQ(otherChanges, 0);
}
