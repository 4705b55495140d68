/*
 * Runs PhoneDiscovery between two network namespaces that stand for this computer and the phone,
 * and checks what really crosses the link. A test opens a UDP peer on the phone's side, starts
 * discovery in the computer's namespace and then listens for announcements or sends its own. Two
 * kinds of time are involved: rounds and spacing follow the manual clock and move only when a test
 * advances it, while datagrams need real time and are waited for. Service discovery is a fake that
 * records its browses, except in the last test, which talks to a real Avahi daemon. Phones found
 * and failures reported are gathered in the fixture's two lists.
 */
#include "platform/linux/AvahiServiceDiscovery.h"
#include "support/AvahiDaemon.h"
#include "support/FakeServiceDiscovery.h"
#include "support/Ids.h"
#include "support/ManualClock.h"
#include "support/NetworkNamespace.h"
#include "support/PrivateSessionBus.h"
#include "support/StandInPhone.h"
#include "support/UdpPeer.h"
#include "support/Waiting.h"
#include "network/PhoneDiscovery.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace nimbrel;
using namespace std::chrono_literals;
using nimbrel::testing::UdpPeer;

namespace {

const QString ownId = QStringLiteral("fedcba9876543210fedcba9876543210");
using nimbrel::testing::phoneId;
const QHostAddress limitedBroadcast(QHostAddress::Broadcast);
// From a range that is neither private nor link-local, so a sender with this address is not
// admitted.
const QHostAddress foreignAddress(QStringLiteral("203.0.113.7"));

// Name and port are fixed, so the datagrams of a flood differ only by id and by the address they
// come from.
QByteArray phoneIdentity(const QString& id)
{
    const QJsonObject body {{QStringLiteral("deviceId"), id},
                            {QStringLiteral("deviceName"), QStringLiteral("Someone")},
                            {QStringLiteral("deviceType"), QStringLiteral("phone")},
                            {QStringLiteral("protocolVersion"), 8},
                            {QStringLiteral("tcpPort"), 1716}};
    return QJsonDocument(QJsonObject {{QStringLiteral("id"), 1},
                                      {QStringLiteral("type"), QStringLiteral("kdeconnect.identity")},
                                      {QStringLiteral("body"), body}})
        .toJson(QJsonDocument::Compact);
}

// This computer on one host and the phone on another; the test itself runs
// inside the computer's namespace, so whatever discovery opens lives there.
struct TwoHostDiscovery : ::testing::Test {
    // The scope entered here stays open until TearDown, so every socket the test opens afterwards
    // belongs to the computer unless onPhone() makes it.
    void SetUp() override
    {
        NIMBREL_SKIP_WITHOUT_NAMESPACES();
        ASSERT_TRUE(hosts.valid());
        inside = std::make_unique<nimbrel::testing::NetworkNamespace::Scope>(hosts.computer.enter());
        ASSERT_TRUE(inside->entered());
    }
    void TearDown() override
    {
        // Discovery goes before the namespace is left, so that its sockets are closed while the
        // thread is still inside.
        discovery.reset();
        inside.reset();
    }

    // Only builds and connects; each test calls start() itself. The signals are connected first
    // because start() can report a failure before it returns. A test may pass its own reader to
    // pretend that there are other interfaces, or none.
    void make(DiscoveryNetworkReader network = [] { return readDiscoveryNetwork(false); })
    {
        discovery = std::make_unique<PhoneDiscovery>(LocalIdentity {ownId, QStringLiteral("Desk")}, clock, services,
                                                     std::move(network), PhoneDiscovery::Options {});
        QObject::connect(discovery.get(), &PhoneDiscovery::discovered,
                         [this](const DiscoveredDevice& device) { discovered.append(device); });
        QObject::connect(discovery.get(), &PhoneDiscovery::failed,
                         [this](DiscoveryFailure failure) { failures.append(failure); });
    }

    std::unique_ptr<UdpPeer> onPhone(quint16 port, const QHostAddress& address = QHostAddress(QHostAddress::AnyIPv4))
    {
        // A socket stays in the namespace it was created in, so the phone's namespace is entered
        // only while the peer is built. The peer can then be used from the computer's side. Port 0
        // lets the kernel choose one.
        const auto there = hosts.phone.enter();
        return std::make_unique<UdpPeer>(port, address);
    }

    // Declared first and so destroyed last: the clock and the fake services, too, outlive the
    // discovery that was built with them.
    nimbrel::testing::TwoHosts hosts;
    nimbrel::testing::ManualClock clock;
    nimbrel::testing::FakeServiceDiscovery services;
    std::unique_ptr<nimbrel::testing::NetworkNamespace::Scope> inside;
    std::unique_ptr<PhoneDiscovery> discovery;
    QList<DiscoveredDevice> discovered;
    QList<DiscoveryFailure> failures;
};

QString announcedId(const UdpPeer::Datagram& datagram)
{
    // Data that is no JSON gives an empty object, so the type check fails and the id comes back
    // empty.
    const QJsonObject packet = QJsonDocument::fromJson(datagram.data).object();
    EXPECT_EQ(packet.value(u"type").toString(), u"kdeconnect.identity");
    return packet.value(u"body").toObject().value(u"deviceId").toString();
}

} // namespace

TEST_F(TwoHostDiscovery, AnnouncesOnBothBroadcastAddressesOfTheLinkInPacedRounds)
{
    // The listener has to exist before the start, since a datagram that finds no socket is lost.
    const auto listener = onPhone(UDPDiscovery::standardPort);
    make();
    discovery->start();
    const auto first = listener->receive();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->to, hosts.subnetBroadcast);
    EXPECT_EQ(first->from, hosts.computerAddress);
    EXPECT_EQ(first->fromPort, UDPDiscovery::standardPort);
    EXPECT_EQ(announcedId(*first), ownId);

    // The second reaches the same phone, so it waits its turn.
    clock.advance(ContactPacer::spacing - 1ms);
    EXPECT_FALSE(listener->receive(100ms));
    clock.advance(1ms);
    const auto second = listener->receive();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->to, limitedBroadcast);

    // The other rounds follow 4 s after one another, each paced the same way.
    for (int round = 2; round <= UDPDiscovery::maximumRounds; ++round) {
        SCOPED_TRACE(round);
        // The round before ended one spacing after it began, so only the rest of the interval is
        // left. With 4 s between rounds, the second starts at 4 s and its limited broadcast
        // follows at 4 s plus the spacing.
        clock.advance(UDPDiscovery::roundInterval - ContactPacer::spacing);
        const auto directed = listener->receive();
        ASSERT_TRUE(directed);
        EXPECT_EQ(directed->to, hosts.subnetBroadcast);
        clock.advance(ContactPacer::spacing);
        const auto limited = listener->receive();
        ASSERT_TRUE(limited);
        EXPECT_EQ(limited->to, limitedBroadcast);
    }
    // After the last round nothing more is sent, however long one waits.
    clock.advance(60s);
    EXPECT_FALSE(listener->receive(100ms));

    // A new start begins again at once.
    discovery->start();
    // The clock has not moved since the start, so this broadcast waited for no round.
    EXPECT_TRUE(listener->receive());
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(TwoHostDiscovery, AdmitsThePhoneOnTheOtherHostAndKeepsListeningAfterStop)
{
    make();
    discovery->start();
    // Ends the rounds right after the first broadcast, while the socket goes on listening.
    discovery->stopBroadcasting();
    const nimbrel::testing::StandInPhone phone(phoneId);
    // Bound to the phone's address, which is thereby the source discovery sees. The 1716 below is
    // the TCP port the phone announces and not the port it sends from.
    const auto sender = onPhone(0, hosts.phoneAddress);
    ASSERT_TRUE(sender->sendTo(hosts.subnetBroadcast, UDPDiscovery::standardPort, phone.identityDatagram(1716)));
    ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return !discovered.isEmpty(); }, nimbrel::testing::patience));
    // Our own broadcast came back too, and was no phone.
    EXPECT_EQ(discovered,
              (QList<DiscoveredDevice> {{phoneId, QStringLiteral("Stand-in phone"), QStringLiteral("Phone")}}));
    const auto endpoint = discovery->endpoints().dialTarget(phoneId);
    ASSERT_TRUE(endpoint);
    EXPECT_EQ(endpoint->address, hosts.phoneAddress.toString());
    EXPECT_EQ(endpoint->tcpPort, 1716);
}

TEST_F(TwoHostDiscovery, IgnoresAFloodFromForeignAndOwnSources)
{
    // Gives the phone a second, foreign address to send from.
    ASSERT_TRUE(hosts.phone.ip({QStringLiteral("addr"), QStringLiteral("add"),
                                foreignAddress.toString() + QStringLiteral("/24"), QStringLiteral("dev"),
                                hosts.phoneInterface}));
    // The computer needs a route back to that range: a kernel that checks the return path could
    // otherwise drop the flood before discovery sees it, and the test would prove nothing.
    ASSERT_TRUE(hosts.computer.ip({QStringLiteral("route"), QStringLiteral("add"), QStringLiteral("203.0.113.0/24"),
                                   QStringLiteral("dev"), hosts.computerInterface}));
    make();
    discovery->start();
    discovery->stopBroadcasting();

    const auto foreign = onPhone(0, foreignAddress);
    const UdpPeer ownSource(0, hosts.computerAddress);
    ASSERT_TRUE(foreign->valid());
    ASSERT_TRUE(ownSource.valid());
    for (int n = 0; n < 64; ++n) {
        // The first foreign datagram claims the real phone's id, the others invented ones: 7
        // becomes 31 times the letter a and then 7, which keeps the length of 32.
        ASSERT_TRUE(
            foreign->sendTo(hosts.computerAddress, UDPDiscovery::standardPort,
                            phoneIdentity(n ? QStringLiteral("%1").arg(n, 32, 10, QLatin1Char('a')) : phoneId)));
        ASSERT_TRUE(ownSource.sendTo(hosts.computerAddress, UDPDiscovery::standardPort,
                                     phoneIdentity(QStringLiteral("%1").arg(n, 32, 10, QLatin1Char('b')))));
    }
    // The phone's own datagram comes last: once it is in, the flood has been read.
    const auto phone = onPhone(0, hosts.phoneAddress);
    ASSERT_TRUE(phone->sendTo(hosts.computerAddress, UDPDiscovery::standardPort, phoneIdentity(phoneId)));
    ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return !discovered.isEmpty(); }, nimbrel::testing::patience));
    EXPECT_EQ(discovered.size(), 1);
    EXPECT_EQ(discovery->endpoints().deviceIds(), QStringList {phoneId});
    // The phone's id also came from the foreign address, so a second endpoint here would mean that
    // sighting had been kept.
    ASSERT_EQ(discovery->endpoints().endpoints(phoneId).size(), 1);
    EXPECT_EQ(discovery->endpoints().dialTarget(phoneId)->address, hosts.phoneAddress.toString());
}

TEST_F(TwoHostDiscovery, APauseHoldsBroadcastsBackAndDialsAreSpacedFromThem)
{
    const auto listener = onPhone(UDPDiscovery::standardPort);
    make();
    discovery->start();
    // Takes the first broadcast off the socket, so that whatever arrives later was sent later.
    ASSERT_TRUE(listener->receive());
    {
        // The pause lasts as long as this object, and the end of the block lifts it.
        const BroadcastPause pause = discovery->pauseBroadcasts();
        // The broadcast just sent reached the phone; the one that was to follow is not sent.
        EXPECT_EQ(discovery->reserveDial(hosts.phoneAddress), ContactPacer::spacing);
        // Ten seconds cover the rounds due at 4 s and 8 s, and neither may be heard.
        clock.advance(10s);
        EXPECT_FALSE(listener->receive(200ms));
        // A second dial, just before the pause ends.
        EXPECT_EQ(discovery->reserveDial(hosts.phoneAddress), 0ns);
    }
    // The round that fell due goes out, but not within a slot of the dial.
    EXPECT_FALSE(listener->receive(100ms));
    clock.advance(ContactPacer::spacing);
    const auto resumed = listener->receive();
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->to, hosts.subnetBroadcast);
    clock.advance(ContactPacer::spacing);
    // The resumed round is a whole one: the limited broadcast follows the directed one after the
    // usual spacing.
    EXPECT_TRUE(listener->receive());
}

TEST_F(TwoHostDiscovery, WithoutItsPortNothingStarts)
{
    // Someone holds the port without allowing it to be shared.
    const int squatter = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in local {};
    // The address stays zero, which means all addresses, so discovery finds the port taken
    // whichever one it binds.
    local.sin_family = AF_INET;
    local.sin_port = htons(UDPDiscovery::standardPort);
    ASSERT_EQ(::bind(squatter, reinterpret_cast<sockaddr*>(&local), sizeof local), 0);
    make();
    discovery->start();
    ::close(squatter);
    EXPECT_EQ(failures, QList<DiscoveryFailure> {DiscoveryFailure::socketUnavailable});
    // The failure also keeps the search for services from starting, so discovery is not left
    // running by half.
    EXPECT_TRUE(services.browses.isEmpty());
}

TEST_F(TwoHostDiscovery, RoundsWithoutAnyInterfaceReportNoNetworkOnce)
{
    // Our own address is known but there is no interface to broadcast on, so each round finds
    // nowhere to send.
    make([this] { return DiscoveryNetwork {{}, {hosts.computerAddress}}; });
    discovery->start();
    clock.advance(UDPDiscovery::roundInterval);
    // The rounds at 0 s and 4 s have both come to nothing by now, and that is not reported yet.
    // The one at 8 s brings the report.
    EXPECT_TRUE(failures.isEmpty());
    clock.advance(UDPDiscovery::roundInterval);
    EXPECT_EQ(failures, QList<DiscoveryFailure> {DiscoveryFailure::networkUnavailable});
    clock.advance(60s);
    // Another minute adds nothing: the report is made once for this start.
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(services.browses.size(), 1); // mDNS has no failure to report
}

TEST_F(TwoHostDiscovery, ReadsTheLinkAndLeavesLoopbackOutUnlessAsked)
{
    const BroadcastInterface link {0, hosts.computerAddress, nimbrel::testing::TwoHosts::prefixLength,
                                   hosts.subnetBroadcast};
    // The kernel hands out the interface index, so it is set to 0 on a copy of the list and the
    // other fields can be compared exactly.
    const auto withoutIndex = [](QList<BroadcastInterface> interfaces) {
        for (BroadcastInterface& interface : interfaces)
            interface.index = 0;
        return interfaces;
    };
    const DiscoveryNetwork plain = readDiscoveryNetwork(false);
    EXPECT_EQ(withoutIndex(plain.interfaces), QList<BroadcastInterface> {link});
    EXPECT_TRUE(plain.ownAddresses.contains(hosts.computerAddress));
    // Loopback is no interface to broadcast on here, yet its address still counts as our own.
    EXPECT_TRUE(plain.ownAddresses.contains(QHostAddress(QHostAddress::LocalHost)));
    const QList<BroadcastInterface> withLoopback = withoutIndex(readDiscoveryNetwork(true).interfaces);
    EXPECT_EQ(withLoopback.size(), 2);
    EXPECT_TRUE(withLoopback.contains((BroadcastInterface {0, QHostAddress(QHostAddress::LocalHost), 8,
                                                           QHostAddress(QStringLiteral("127.255.255.255"))})));
}

TEST_F(TwoHostDiscovery, FindsAPhoneThatAnnouncesItselfOverMDNS)
{
    if (!nimbrel::testing::AvahiDaemon::available())
        GTEST_SKIP() << "needs avahi-daemon";
    // A bus of its own keeps the test away from the system's Avahi and its services.
    nimbrel::testing::PrivateSessionBus bus;
    ASSERT_TRUE(bus.busRunning());
    nimbrel::testing::AdvertisedPhone advertised(hosts, bus.address(), phoneId, QStringLiteral("Stand-in phone"));
    ASSERT_TRUE(advertised.waitUntilReady());
    {
        // The block ends the life of everything that uses this connection before it is closed by
        // name below.
        AvahiServiceDiscovery avahi(QDBusConnection::connectToBus(bus.address(), QStringLiteral("discovery-test")));
        // Built here and not with make(), which would connect the fake services.
        PhoneDiscovery mdnsDiscovery(
            LocalIdentity {ownId, QStringLiteral("Desk")}, clock, avahi, [] { return readDiscoveryNetwork(false); },
            PhoneDiscovery::Options {});
        QObject::connect(&mdnsDiscovery, &PhoneDiscovery::discovered,
                         [this](const DiscoveredDevice& device) { discovered.append(device); });
        mdnsDiscovery.start();
        // Browsing goes on after this, so the phone can still be found by its service.
        mdnsDiscovery.stopBroadcasting();
        ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return !discovered.isEmpty(); }, nimbrel::testing::patience))
            << advertised.computer.log().toStdString();
        EXPECT_EQ(discovered.first(),
                  (DiscoveredDevice {phoneId, QStringLiteral("Stand-in phone"), QStringLiteral("Phone")}));
        // The address comes from the resolved service, as no datagram was sent from the phone's
        // side by this test.
        EXPECT_EQ(mdnsDiscovery.endpoints().dialTarget(phoneId)->address, hosts.phoneAddress.toString());
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("discovery-test"));
}
