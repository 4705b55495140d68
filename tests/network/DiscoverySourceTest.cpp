/*
 * Checks which sender addresses discovery listens to: local network ranges of IPv4 and IPv6,
 * except our own addresses, with loopback let in by a flag.
 */
#include "network/DiscoverySource.h"

#include <gtest/gtest.h>

using namespace nimbrel;

TEST(DiscoverySource, AdmitsOnlyLocalNetworkAddressesThatAreNotOurs)
{
    const QList<QHostAddress> own {QHostAddress(QStringLiteral("192.168.1.10"))};
    struct Case {
        const char* address;
        bool admitted;
    };
    // Neighbours mark the edges of the ranges: 172.31 is in and 172.32 out, 100.127 is in and
    // 100.128 out. An IPv4 address mapped into IPv6 is judged by the IPv4 address inside it, so
    // the last two differ.
    const Case cases[] = {
        {"10.0.0.7", true},        {"172.16.0.1", true},      {"172.31.255.254", true},   {"172.32.0.1", false},
        {"192.168.1.20", true},    {"192.168.1.10", false}, // our own
        {"169.254.3.4", true},     {"100.64.0.1", true},      {"100.127.255.254", true},  {"100.128.0.1", false},
        {"8.8.8.8", false},        {"203.0.113.7", false},    {"255.255.255.255", false}, {"127.0.0.1", false},
        {"fe80::1", true},         {"fd12:3456::1", true},    {"2001:db8::1", false},     {"::1", false},
        {"::ffff:10.0.0.7", true}, {"::ffff:8.8.8.8", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(isAdmissibleSource(QHostAddress(QString::fromLatin1(c.address)), own, false), c.admitted);
    }
}

TEST(DiscoverySource, LoopbackOnlyWhenAskedFor)
{
    const QHostAddress loopback(QStringLiteral("127.0.0.1"));
    // Loopback is also our own address; asking for it is what lets a test's phone in.
    EXPECT_TRUE(isAdmissibleSource(loopback, {loopback}, true));
    EXPECT_FALSE(isAdmissibleSource(loopback, {loopback}, false));
    // The flag opens loopback and nothing more: a public address stays out.
    EXPECT_FALSE(isAdmissibleSource(QHostAddress(QStringLiteral("8.8.8.8")), {}, true));
}
