#include "TransportFixture.h"

#include "support/FakeServiceDiscovery.h"
#include "support/NetworkNamespace.h"
#include "support/UdpPeer.h"
#include "network/DiscoveryFinder.h"

using namespace nimbrel;
using namespace nimbrel::testing;
namespace de = device_event;

namespace {

// The computer and the phone on two hosts of the test's own, as on a LAN.
class TwoHostsNetwork : public TransportFixture {
protected:
    void SetUp() override
    {
        NIMBREL_SKIP_WITHOUT_NAMESPACES();
        hosts = std::make_unique<TwoHosts>();
        ASSERT_TRUE(hosts->valid());
        // Kept in a member because the scope has to last beyond SetUp, through the test's body.
        inside = std::make_unique<NetworkNamespace::Scope>(hosts->computer.enter());
        ASSERT_TRUE(inside->entered());
        phoneAddress = hosts->phoneAddress.toString();
        {
            // The listener stays on the phone's host whichever thread accepts on it.
            const NetworkNamespace::Scope there = hosts->phone.enter();
            // The port a phone takes first; discovery keeps no other range.
            phonePort = phone.listen(phoneAddress, 1716);
        }
        ASSERT_NE(phonePort, 0);
        // Comes last, so that the transport is made inside the computer's namespace.
        TransportFixture::SetUp();
    }
    void TearDown() override
    {
        // The transport goes while its own namespace is still entered. Both pointers may be null
        // if SetUp stopped early, and reset() then does nothing.
        transport.reset();
        inside.reset();
    }
    bool reachable() const
    {
        // The latest change decides; with no change reported yet the phone counts as unreachable.
        const QList<de::ReachabilityChanged> changes = eventsOf<de::ReachabilityChanged>();
        return !changes.isEmpty() && changes.last().reachable;
    }
    std::optional<StandInPhone::Answered> redialled()
    {
        // The phone starts waiting before the clock moves, so that it is there to answer the dial.
        // Call this only while reachable() is false, or driveUntil returns without moving the
        // clock.
        Background<std::optional<StandInPhone::Answered>> side([this] { return phone.answerDial(5s); });
        EXPECT_TRUE(driveUntil([&] { return reachable(); }, 500ms));
        return side.wait().value_or(std::nullopt);
    }
    std::unique_ptr<TwoHosts> hosts;
    std::unique_ptr<NetworkNamespace::Scope> inside;
};

} // namespace

TEST_F(TwoHostsNetwork, PairsFollowsThePhoneAndComesBackAfterALossAndASleep)
{
    seePhone();
    Background<std::pair<std::optional<StandInPhone::Answered>, StandInPhone::PairingSeen>> pairing([this] {
        std::optional<StandInPhone::Answered> link = phone.answerDial();
        StandInPhone::PairingSeen seen;
        if (link) {
            const QByteArray battery = phoneBattery(55, true);
            seen = phone.answerPairing(*link, {StandInPhone::PairingPlan::Answer::accept, true, {battery}});
        }
        // Moving the link out keeps the connection open for the rest of the test, after the
        // background work has ended.
        return std::make_pair(std::move(link), seen);
    });
    start(device_command::RequestPair {phoneDevice()});
    // The battery packet follows the phone's acceptance, so a status event shows that the pairing
    // went through and that packets already flow.
    ASSERT_TRUE(driveUntil([&] { return !eventsOf<de::StatusUpdated>().isEmpty(); }));
    auto paired = pairing.wait();
    ASSERT_TRUE(paired && paired->first);
    EXPECT_EQ(eventsOf<de::PairingVerification>()[0].verificationKey, paired->second.verificationKey);
    EXPECT_EQ(eventsOf<de::StatusUpdated>()[0].status.batteryPercent, 55);

    // Every kind the phone pushes comes out; our commands reach it.
    Background<bool> pushed([&] {
        return paired->first->connection->send(phonePacket(
            QStringLiteral("kdeconnect.clipboard"), {{QStringLiteral("content"), QStringLiteral("from the phone")}}));
    });
    ASSERT_EQ(pushed.wait(), true);
    ASSERT_TRUE(waitForEvent<de::ClipboardUpdated>());
    run(device_command::RingPhone {});
    // The command has finished by now, so the phone reads a packet already sent, and readUntil
    // skips anything that came before it.
    Background<bool> rang([&] { return readUntil(*paired->first->connection, QStringLiteral("kdeconnect.findmyphone.request")).has_value(); });
    EXPECT_EQ(rang.wait(), true);

    // The phone goes away: reported, then dialled again.
    paired->first->connection->close(false);
    // The clock stands still here: the loss must be noticed from the closed connection, not from a
    // timeout.
    ASSERT_TRUE(spinUntil([&] { return !eventsOf<de::ReachabilityChanged>().isEmpty(); }, patience));
    EXPECT_FALSE(reachable());
    std::optional<StandInPhone::Answered> back = redialled();
    ASSERT_TRUE(back);

    // A sleep drops the link and the wake brings it back.
    run(device_command::SetLinkExpectation {false});
    EXPECT_FALSE(reachable());
    Background<bool> dropped([&] { return back->connection->readToEnd(2s, false).ended; });
    EXPECT_EQ(dropped.wait(), true);
    run(device_command::SetLinkExpectation {true});
    EXPECT_TRUE(redialled());
}

TEST_F(TwoHostsNetwork, APhoneWithAnotherCertificateIsRefusedWhileThePairingStays)
{
    // Stores by hand what a pairing leaves behind. The pin has to be taken before reinstall(), so
    // that the phone then shows a certificate other than the pinned one.
    CertificatePinStore(settings).pin(phone.certificate().der, phone.deviceId());
    PairedDeviceStore(settings).save(phone.deviceId(), QStringLiteral("Stand-in phone"));
    phone.reinstall();
    seePhone();
    Background<bool> refused([this] { return !phone.answerDial(3s); });
    run(device_command::RestorePairing {});
    EXPECT_EQ(refused.wait(), true);
    ASSERT_TRUE(waitForEvent<de::PhoneIdentityChanged>());
    EXPECT_TRUE(eventsOf<de::Disconnected>().isEmpty());
    EXPECT_FALSE(reachable());
    EXPECT_TRUE(CertificatePinStore(settings).pinnedCertificate(phone.deviceId()));
    EXPECT_EQ(PairedDeviceStore(settings).storedDevice()->id, phone.deviceId());
}

TEST_F(TwoHostsNetwork, PairsWithThePhoneThatDiscoveryHeard)
{
    FakeServiceDiscovery services;
    PhoneDiscovery discovery(computer, clock, services, [] { return readDiscoveryNetwork(false); });
    DiscoveryFinder heard(discovery);
    // The finder and discovery are locals, gone before TearDown runs, which is why this test
    // resets the transport itself at its end.
    makeTransport(&heard);
    run(device_command::StartDiscovery {});
    {
        // The announcement has to leave from the phone's host; the inner block returns to the
        // computer's before the wait for the event.
        const NetworkNamespace::Scope there = hosts->phone.enter();
        const UdpPeer announcer(0, hosts->phoneAddress);
        ASSERT_TRUE(announcer.sendTo(hosts->computerAddress, UDPDiscovery::standardPort, phone.identityDatagram(phonePort)));
    }
    ASSERT_TRUE(waitForEvent<de::Discovered>());
    EXPECT_EQ(eventsOf<de::Discovered>()[0].device.id, phone.deviceId());

    Background<bool> side([this] {
        std::optional<StandInPhone::Answered> link = phone.answerDial();
        return link && phone.answerPairing(*link, {}).requests.size() == 1;
    });
    // The device comes from the discovery event and seePhone() is not called, so the address
    // dialled can only come from the datagram.
    start(device_command::RequestPair {eventsOf<de::Discovered>()[0].device});
    EXPECT_TRUE(driveUntil([&] { return !eventsOf<de::PairingAccepted>().isEmpty(); }));
    EXPECT_EQ(side.wait(), true);
    transport.reset(); // before the discovery it uses
}
