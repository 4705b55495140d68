#include "TransportFixture.h"

#include "support/NetworkNamespaces.h"

using namespace nimbrel;
using namespace nimbrel::testing;
namespace de = device_event;

namespace {

// The computer and the phone on two hosts of the test's own, as on a LAN.
class TwoHostsNetwork : public TransportFixture {
protected:
    void SetUp() override
    {
        QString whyNot;
        hosts = TwoHosts::make(&whyNot);
        if (!hosts)
            GTEST_SKIP() << "no network namespaces: " << whyNot.toStdString();
        ASSERT_TRUE(hosts->enterComputer());
        // The listener belongs to the phone's host whichever thread accepts on it.
        Background<quint16> listening([this] { return hosts->enterPhone() ? phone.listen(hosts->phoneAddress) : 0; });
        // A failed enterPhone gives 0 and a wait without a value is turned into 0, so the single
        // check below stops the set-up for both.
        phonePort = listening.wait().value_or(0);
        ASSERT_NE(phonePort, 0);
        phoneAddress = hosts->phoneAddress;
        // Comes last because the phone's address and port are filled in by now.
        TransportFixture::SetUp();
    }
    void TearDown() override
    {
        // The transport goes first, while the computer's host is still entered. GoogleTest also
        // runs this after a skipped set-up, when hosts is null, hence the check below.
        transport.reset();
        if (hosts)
            hosts->leave();
    }
    // The newest event decides: true followed by false gives false, and no event at all counts as
    // not reachable.
    bool reachable() const
    {
        const QList<de::ReachabilityChanged> changes = eventsOf<de::ReachabilityChanged>();
        return !changes.isEmpty() && changes.last().reachable;
    }
    std::optional<StandInPhone::Answered> redialled()
    {
        // The phone blocks in answerDial on its own thread while this one drives the transport. A
        // wait without a value and a dial that did not come both end as nullopt.
        Background<std::optional<StandInPhone::Answered>> side([this] { return phone.answerDial(5s); });
        EXPECT_TRUE(driveUntil([&] { return reachable(); }, 500ms));
        return side.wait().value_or(std::nullopt);
    }
    std::unique_ptr<TwoHosts> hosts;
};

} // namespace

TEST_F(TwoHostsNetwork, PairsFollowsThePhoneAndComesBackAfterALossAndASleep)
{
    seePhone();
    Background<std::pair<std::optional<StandInPhone::Answered>, StandInPhone::PairingSeen>> pairing([this] {
        std::optional<StandInPhone::Answered> link = phone.answerDial();
        StandInPhone::PairingSeen seen;
        // Without a link, seen keeps its defaults, and the test stops later at the check of
        // paired->first.
        if (link) {
            const QByteArray battery = phonePacket(QStringLiteral("kdeconnect.battery"),
                                                   {{QStringLiteral("currentCharge"), 55}, {QStringLiteral("isCharging"), true}});
            seen = phone.answerPairing(*link, {StandInPhone::PairingPlan::Answer::accept, true, {battery}});
        }
        return std::make_pair(std::move(link), seen);
    });
    start(device_command::RequestPair {phoneDevice()});
    ASSERT_TRUE(driveUntil([&] { return !eventsOf<de::StatusUpdated>().isEmpty(); }));
    auto paired = pairing.wait();
    ASSERT_TRUE(paired && paired->first);
    // The key the computer reports must equal the one seen at the phone's end.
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
    Background<bool> rang([&] { return readUntil(*paired->first->connection, QStringLiteral("kdeconnect.findmyphone.request")).has_value(); });
    EXPECT_EQ(rang.wait(), true);

    // The phone goes away: reported, then dialled again.
    paired->first->connection->close(false);
    // The wait ends at the first ReachabilityChanged on record, so the check after it relies on
    // pairing having left none behind.
    ASSERT_TRUE(spinUntil([&] { return !eventsOf<de::ReachabilityChanged>().isEmpty(); }, 5s));
    EXPECT_FALSE(reachable());
    std::optional<StandInPhone::Answered> back = redialled();
    ASSERT_TRUE(back);

    // A sleep drops the link and the wake brings it back.
    run(device_command::SetLinkExpectation {false});
    EXPECT_FALSE(reachable());
    // The loss is checked from the phone's end too: its old connection must come to an end within
    // two seconds.
    Background<bool> dropped([&] { return back->connection->readToEnd(2s, false).ended; });
    EXPECT_EQ(dropped.wait(), true);
    run(device_command::SetLinkExpectation {true});
    EXPECT_TRUE(redialled());
}

TEST_F(TwoHostsNetwork, APhoneWithAnotherCertificateIsRefusedWhileThePairingStays)
{
    // The pin has to be stored before reinstall, so that the certificate it holds is the one the
    // phone then gives up.
    CertificatePinStore(settings).pin(phone.certificate().der, phone.deviceId());
    PairedDeviceStore(settings).save(phone.deviceId(), QStringLiteral("Stand-in phone"));
    phone.reinstall();
    seePhone();
    // The result is inverted: an answerDial that yields no link within three seconds makes this
    // true.
    Background<bool> refused([this] { return !phone.answerDial(3s); });
    run(device_command::RestorePairing {});
    EXPECT_EQ(refused.wait(), true);
    ASSERT_TRUE(waitForEvent<de::PhoneIdentityChanged>());
    // A changed identity is reported without ending the pairing, so the pin and the stored device
    // must both still be there under the same id.
    EXPECT_TRUE(eventsOf<de::Disconnected>().isEmpty());
    EXPECT_FALSE(reachable());
    EXPECT_TRUE(CertificatePinStore(settings).pinnedCertificate(phone.deviceId()));
    EXPECT_EQ(PairedDeviceStore(settings).storedDevice()->id, phone.deviceId());
}
