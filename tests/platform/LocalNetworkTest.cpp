/*
 * Checks, on interface tables built by hand, how an address and prefix are written as text and
 * which table entry counts as the computer's own network. The helpers build an address and a
 * usable interface; a test then changes single flags and compares the outcome. An empty optional
 * means there is no network to name.
 */
#include "platform/LocalNetwork.h"

#include <gtest/gtest.h>

using namespace nimbrel;

namespace {
quint32 ipv4(int a, int b, int c, int d)
{
    return quint32(a) << 24 | quint32(b) << 16 | quint32(c) << 8 | quint32(d);
}

// An up, running, broadcast interface: Wi-Fi on its adapter unless said otherwise.
InterfaceAddress interface(const char* name, quint32 address, int prefix, bool device = true, bool routed = false)
{
    return InterfaceAddress {.interfaceName = QString::fromLatin1(name), .address = address, .prefixLength = prefix,
                             .up = true, .running = true, .broadcast = true, .loopback = false,
                             .backedByDevice = device, .carriesDefaultRoute = routed};
}

InterfaceAddress loopback()
{
    InterfaceAddress lo = interface("lo", ipv4(127, 0, 0, 1), 8, false, false);
    lo.broadcast = false;
    lo.loopback = true;
    return lo;
}
} // namespace

TEST(LocalNetwork, NamesTheFixedPartsOfWholeOctetNetworksAndTheCidrOfOthers)
{
    // Prefixes 8, 16 and 24 end on an octet, so each free octet becomes an x. A /22 keeps six bits
    // of the third octet, turning 5 into 4; a /25 keeps one bit of the last, turning 200 into 128.
    const struct {
        quint32 address;
        int prefix;
        const char* text;
    } cases[] = {
        {ipv4(192, 168, 1, 23), 24, "192.168.1.x"},
        {ipv4(192, 168, 7, 9), 16, "192.168.x.x"},
        {ipv4(10, 1, 2, 3), 8, "10.x.x.x"},
        {ipv4(192, 168, 5, 77), 22, "192.168.4.0/22"},
        {ipv4(172, 16, 9, 200), 25, "172.16.9.128/25"},
        {ipv4(100, 64, 3, 4), 10, "100.64.0.0/10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocalNetwork({c.address, c.prefix}).text(), QString::fromLatin1(c.text)) << c.text;
}

TEST(LocalNetwork, PrefersTheDefaultRoutesInterfaceThenARealAdapterAndNamesNoVirtualOne)
{
    // br0 beats eth0 though it comes later and has no device behind it, because it carries the
    // default route. veth0 and tun0 have neither a device nor that route, so they are not chosen
    // even when nothing else is left.
    const struct {
        const char* what;
        QList<InterfaceAddress> table;
        std::optional<LocalNetwork> expected;
    } cases[] = {
        {"Wi-Fi on a /24", {loopback(), interface("wlp2s0", ipv4(192, 168, 1, 23), 24, true, true)},
         LocalNetwork {ipv4(192, 168, 1, 23), 24}},
        {"a /16 office network", {interface("enp3s0", ipv4(172, 20, 4, 5), 16, true, true)},
         LocalNetwork {ipv4(172, 20, 4, 5), 16}},
        {"a /22 after a veth listed first",
         {interface("veth0", ipv4(10, 200, 0, 1), 24, false), interface("wlan0", ipv4(192, 168, 5, 77), 22, true)},
         LocalNetwork {ipv4(192, 168, 5, 77), 22}},
        {"a bridge carrying the default route before the adapter",
         {interface("eth0", ipv4(192, 168, 9, 2), 24, true, false), interface("br0", ipv4(192, 168, 1, 40), 24, false, true)},
         LocalNetwork {ipv4(192, 168, 1, 40), 24}},
        {"only a VPN", {loopback(), interface("tun0", ipv4(10, 8, 0, 6), 24, false, false)}, std::nullopt},
        {"nothing but loopback", {loopback()}, std::nullopt},
        {"nothing at all", {}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(localNetworkOf(c.table), c.expected) << c.what;
}

TEST(LocalNetwork, PassesOverInterfacesThatAreDownOrNotRunningOrWithoutBroadcast)
{
    // Each of the three has one flag cleared and would otherwise win, having both an adapter and
    // the default route. The wired one lacks that route and comes last, so it is found only if the
    // others are skipped.
    InterfaceAddress down = interface("wlan0", ipv4(192, 168, 1, 2), 24, true, true);
    down.up = false;
    InterfaceAddress idle = interface("wlan1", ipv4(192, 168, 2, 2), 24, true, true);
    idle.running = false;
    InterfaceAddress pointToPoint = interface("wwan0", ipv4(10, 64, 1, 2), 24, true, true);
    pointToPoint.broadcast = false;
    const InterfaceAddress wired = interface("eth0", ipv4(192, 168, 3, 2), 24, true, false);
    EXPECT_EQ(localNetworkOf({down, idle, pointToPoint, wired}), LocalNetwork({ipv4(192, 168, 3, 2), 24}));
}
