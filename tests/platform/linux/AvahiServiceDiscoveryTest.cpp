/*
 * Runs service discovery against a real avahi-daemon on a private bus, then against a bus with no
 * daemon at all. The first test goes the whole way: browse for a type, take the service that is
 * found, resolve it and compare address, port and TXT record. Results come as signals, so each
 * step connects a handler that fills an optional and then spins until it has a value. The
 * discovery object and its requests live in an inner block, which must end before the named bus
 * connection is dropped.
 */
#include "platform/linux/AvahiServiceDiscovery.h"
#include "support/AvahiDaemon.h"
#include "support/Ids.h"
#include "support/NetworkNamespace.h"
#include "support/PrivateSessionBus.h"
#include "support/Waiting.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace std::chrono_literals;

namespace {
using nimbrel::testing::phoneId;
const QString busName = QStringLiteral("avahi-test");
} // namespace

// The phone's record is served by an avahi-daemon on the phone's host; ours
// runs on the computer's host, on a bus of the test's as its system bus.
TEST(AvahiServiceDiscovery, BrowsesAndResolvesAServiceOnTheLink)
{
    if (!nimbrel::testing::AvahiDaemon::available())
        GTEST_SKIP() << "needs root, iproute2 and avahi-daemon; never runs on the machine's network";
    nimbrel::testing::TwoHosts hosts;
    ASSERT_TRUE(hosts.valid());
    nimbrel::testing::PrivateSessionBus bus;
    ASSERT_TRUE(bus.busRunning());
    // Takes the address of the private bus, so the computer's daemon and the discovery object
    // below meet on the same bus. It must be ready before browsing starts.
    nimbrel::testing::AdvertisedPhone advertised(hosts, bus.address(), phoneId, QStringLiteral("Stand-in phone"));
    ASSERT_TRUE(advertised.waitUntilReady());

    {
        AvahiServiceDiscovery services(QDBusConnection::connectToBus(bus.address(), busName));
        const std::unique_ptr<ServiceBrowse> browse
            = services.browse(QStringLiteral("_kdeconnect._udp"), QStringLiteral("local."));
        std::optional<BrowsedService> found;
        // Connected after browse() has returned, so this relies on the signal coming later, from
        // the event loop that spinUntil runs.
        QObject::connect(browse.get(), &ServiceBrowse::serviceFound, [&](const BrowsedService& s) { found = s; });
        ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return found.has_value(); }, nimbrel::testing::patience))
            << advertised.computer.log().toStdString();
        EXPECT_EQ(found->name, phoneId);
        EXPECT_EQ(found->type, u"_kdeconnect._udp");

        const std::unique_ptr<ServiceResolve> resolve = services.resolve(*found);
        // The outer optional tells whether finished has fired, the inner one whether it brought a
        // service. A failed resolve thus ends the wait and is caught by the next assertion instead
        // of running into the timeout.
        std::optional<std::optional<ResolvedService>> resolved;
        QObject::connect(resolve.get(), &ServiceResolve::finished,
                         [&](const std::optional<ResolvedService>& r) { resolved = r; });
        ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return resolved.has_value(); }, nimbrel::testing::patience));
        ASSERT_TRUE(resolved->has_value());
        EXPECT_EQ(**resolved,
                  (ResolvedService {hosts.phoneAddress.toString(),
                                    1716,
                                    {{QStringLiteral("id"), phoneId},
                                     {QStringLiteral("name"), QStringLiteral("Stand-in phone")},
                                     {QStringLiteral("type"), QStringLiteral("phone")},
                                     {QStringLiteral("protocol"), QStringLiteral("8")}}}));
    }
    // Both tests use the same connection name, and Qt hands back an existing connection for a name
    // it knows. Dropping it here lets the next test reach its own bus.
    QDBusConnection::disconnectFromBus(busName);
}

TEST(AvahiServiceDiscovery, ABrowseWithoutADaemonFails)
{
    nimbrel::testing::PrivateSessionBus bus;
    ASSERT_TRUE(bus.busRunning());
    {
        AvahiServiceDiscovery services(QDBusConnection::connectToBus(bus.address(), busName));
        const std::unique_ptr<ServiceBrowse> browse
            = services.browse(QStringLiteral("_kdeconnect._udp"), QStringLiteral("local."));
        // With nobody to answer on the bus, the browse must report failed with a text that is not
        // empty, rather than stay silent.
        std::optional<QString> reason;
        QObject::connect(browse.get(), &ServiceBrowse::failed, [&](const QString& r) { reason = r; });
        ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return reason.has_value(); }, nimbrel::testing::patience));
        EXPECT_FALSE(reason->isEmpty());
    }
    QDBusConnection::disconnectFromBus(busName);
}
