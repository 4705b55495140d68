/*
 * Takes pairing from the user's request to each of its ends: accepted, declined, unanswered,
 * cancelled, or never connected. The finder is first given an endpoint to dial, then the phone's
 * half is started in a Background, and only then is the request made, with the test driving the
 * event loop and the clock. Outcomes are read from the published events, from the pins and paired
 * device kept in the settings, and from what the phone recorded. Later tests pair a second time,
 * with a renewed certificate or with another phone, and check what is replaced or forgotten.
 */
#include "TransportFixture.h"

#include "state/ContactDirectoryFile.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <atomic>

using namespace nimbrel;
using namespace nimbrel::testing;
namespace de = device_event;
using Answer = StandInPhone::PairingPlan::Answer;

namespace {

// What the phone's half brings back. Without a dial, `link` is empty and `seen` keeps its
// defaults; otherwise this holds the connection, which stays with the result after the background
// work is over.
struct PhoneRun {
    std::optional<StandInPhone::Answered> link;
    StandInPhone::PairingSeen seen;
};

class Pairing : public TransportFixture {
protected:
    // The phone answers the next dial and meets the pair request by the plan.
    std::unique_ptr<Background<PhoneRun>> phoneAnswers(StandInPhone::PairingPlan plan, std::chrono::milliseconds bound = 10s)
    {
        // The plan and the bound are captured by value, because the work goes on after this method
        // has returned.
        return std::make_unique<Background<PhoneRun>>([this, plan, bound] {
            PhoneRun run {phone.answerDial(), {}};
            if (run.link)
                run.seen = phone.answerPairing(*run.link, plan, bound);
            return run;
        });
    }
};

} // namespace

TEST_F(Pairing, AcceptedShowsThePhonesKeyPinsItAndHandlesItsOpeningPackets)
{
    seePhone();
    auto side = phoneAnswers({Answer::accept, false, {phoneBattery(64)}});
    start(device_command::RequestPair {phoneDevice()});
    const std::optional<PhoneRun> run = side->wait();
    ASSERT_TRUE(run && run->link);
    // The status is the last of the expected events, so waiting for it lets the checks below index
    // the earlier ones.
    ASSERT_TRUE(waitForEvent<de::StatusUpdated>());

    // Both sides worked the key out on their own.
    ASSERT_EQ(eventsOf<de::PairingVerification>().size(), 1);
    EXPECT_EQ(eventsOf<de::PairingVerification>()[0].verificationKey, run->seen.verificationKey);
    EXPECT_EQ(run->seen.verificationKey.size(), 8);
    EXPECT_EQ(eventsOf<de::PairingAccepted>()[0].status.id, phone.deviceId());
    // The battery came in the same record as the answer.
    EXPECT_EQ(eventsOf<de::StatusUpdated>()[0].status.batteryPercent, 64);
    // The stores are built anew over the same settings, so these checks read what was saved and
    // not what the transport remembers.
    EXPECT_EQ(CertificatePinStore(settings).pinnedCertificate(phone.deviceId()), phone.certificate().der);
    EXPECT_EQ(PairedDeviceStore(settings).storedDevice()->name, QStringLiteral("Stand-in phone"));

    // The computer identifies itself twice. The clear identity names the phone it is meant for and
    // the protocol version expected there; the later one leaves out the target and carries the
    // computer's own id.
    const QJsonObject clear = run->link->clearIdentity.value(QStringLiteral("body")).toObject();
    const QJsonObject inside = run->link->identity.value(QStringLiteral("body")).toObject();
    EXPECT_EQ(clear.value(QStringLiteral("targetDeviceId")).toString(), phone.deviceId());
    EXPECT_EQ(clear.value(QStringLiteral("targetProtocolVersion")).toInteger(), 8);
    EXPECT_EQ(clear.value(QStringLiteral("tcpPort")).toInteger(), 1716);
    EXPECT_FALSE(inside.contains(QStringLiteral("targetDeviceId")));
    EXPECT_EQ(inside.value(QStringLiteral("deviceId")).toString(), computer.deviceId);
    EXPECT_EQ(finder.heldPauses, 0); // broadcasts resume once it is over
}

TEST_F(Pairing, ARequestTheFirstReadLosesIsSentAgain)
{
    seePhone();
    auto side = phoneAnswers({Answer::accept, true, {}});
    start(device_command::RequestPair {phoneDevice()});
    // The second request is a matter of time, so the clock has to be driven on here; waiting for
    // the event alone would not bring it about.
    EXPECT_TRUE(driveUntil([&] { return !eventsOf<de::PairingAccepted>().isEmpty(); }));
    const std::optional<PhoneRun> run = side->wait();
    ASSERT_TRUE(run);
    // Both reads are counted, but only the second request was kept, as the first was lost.
    EXPECT_EQ(run->seen.requestsRead, 2);
    EXPECT_EQ(run->seen.requests.size(), 1);
}

TEST_F(Pairing, DeclinedAndUnansweredEndAsThePhoneLeftThem)
{
    struct Case {
        Answer answer;
        PairingFailure failure;
    };
    for (const Case c : {Case {Answer::decline, PairingFailure::rejected}, Case {Answer::silence, PairingFailure::timedOut}}) {
        // Both cases share one fixture. Without clearing, the first case's failure would be
        // counted in the second and the size check below would find two.
        events.clear();
        seePhone();
        auto side = phoneAnswers({c.answer, false, {}}, 12s);
        start(device_command::RequestPair {phoneDevice()});
        // Steps of 500 ms carry the clock through the 30 s that the unanswered request takes to
        // fail.
        EXPECT_TRUE(driveUntil([&] { return !eventsOf<de::PairingFailed>().isEmpty(); }, 500ms));
        ASSERT_EQ(eventsOf<de::PairingFailed>().size(), 1);
        EXPECT_EQ(eventsOf<de::PairingFailed>()[0].failure, c.failure);
        const std::optional<PhoneRun> run = side->wait(15s);
        ASSERT_TRUE(run);
        if (c.answer == Answer::silence) { // asked every 2.5 s for the 30 s
            // 30 s at one request every 2.5 s makes about 12; asking for 10 leaves room for two.
            EXPECT_GE(run->seen.requests.size(), 10);
        }
        EXPECT_TRUE(eventsOf<de::PairingAccepted>().isEmpty());
        EXPECT_FALSE(CertificatePinStore(settings).pinnedCertificate(phone.deviceId()));
    }
}

TEST_F(Pairing, ThePhonesOwnRequestIsNoAcceptance)
{
    seePhone();
    Background<int> side([this] {
        std::optional<StandInPhone::Answered> link = phone.answerDial();
        if (!link)
            return 0;
        // This packet says pair true although the phone has not answered anything yet. Taken as an
        // acceptance, it would complete the pairing before the decline that follows.
        link->connection->send(phonePacket(QStringLiteral("kdeconnect.pair"),
                                           {{QStringLiteral("pair"), true}, {QStringLiteral("timestamp"), 1}}));
        return phone.answerPairing(*link, {Answer::decline, false, {}}).requestsRead;
    });
    start(device_command::RequestPair {phoneDevice()});
    // The result would be 0 had no dial come, so 1 shows both that the link was made and that the
    // computer's request was read once.
    EXPECT_EQ(side.wait(), 1);
    EXPECT_TRUE(waitForEvent<de::PairingFailed>());
    EXPECT_EQ(eventsOf<de::PairingFailed>()[0].failure, PairingFailure::rejected);
    EXPECT_TRUE(eventsOf<de::PairingAccepted>().isEmpty());
}

TEST_F(Pairing, CancellingEndsItAtAnyStepWithoutAnEvent)
{
    // While the phone prompts: the link is cut.
    seePhone();
    // Written on the phone's side and read by the test's loop, hence atomic.
    std::atomic<bool> asked = false;
    Background<bool> prompting([this, &asked] {
        std::optional<StandInPhone::Answered> link = phone.answerDial();
        asked = link && link->connection->receiveLine();
        // Setting the flag is no event in itself; the wake-up makes the waiting loop look at it
        // again.
        wakeEventLoop();
        return asked && link->connection->closedWithoutData();
    });
    start(device_command::RequestPair {phoneDevice()});
    spinUntil([&] { return asked.load(); }, 5s);
    // Cancelled only after the phone has read the request, so that the link exists and the phone
    // is prompting. The phone must then see the connection close with no further packet.
    run(device_command::CancelPairing {});
    EXPECT_EQ(prompting.wait(), true);

    // Before any link: waiting for the phone to admit the next dial.
    finder.reserveDial(QStringLiteral("127.0.0.1"));
    start(device_command::RequestPair {phoneDevice()});
    run(device_command::CancelPairing {});
    Background<bool> dialled([this] { return phone.accept(300ms) != nullptr; });
    pass(2s);
    // The listening must have ended without a connection; an unfinished wait would not equal
    // false.
    EXPECT_EQ(dialled.wait(), false);
    // No events were cleared on the way, so these two checks speak for both cancellations.
    EXPECT_TRUE(eventsOf<de::PairingFailed>().isEmpty());
    EXPECT_TRUE(eventsOf<de::PairingAccepted>().isEmpty());
}

TEST_F(Pairing, RetriesAreSpacedAsThePhoneAdmitsDials)
{
    // A phone that is not ready: it takes the connection and drops it.
    QTcpServer refusing;
    ASSERT_TRUE(refusing.listen(QHostAddress::LocalHost));
    QList<std::chrono::nanoseconds> dials;
    // Each dial is noted by the driven clock, which makes the gaps below independent of how fast
    // the test runs. Deleting the socket drops the connection at once.
    QObject::connect(&refusing, &QTcpServer::newConnection, &refusing, [&] {
        dials.append(clock.sinceBoot());
        delete refusing.nextPendingConnection();
    });
    const std::optional<IdentityBody> identity = IdentityBody::decode(phone.identityBody());
    // The phone's own id and identity are paired with the refusing server's port, so the transport
    // believes it is dialling the phone.
    finder.endpoints[phone.deviceId()] = {PhoneEndpoint {QStringLiteral("127.0.0.1"), refusing.serverPort(), *identity}};

    start(device_command::RequestPair {phoneDevice()});
    EXPECT_EQ(finder.heldPauses, 1); // no broadcast meanwhile
    EXPECT_TRUE(driveUntil([&] { return !eventsOf<de::PairingFailed>().isEmpty(); }, 100ms));
    // At least three dials give at least two gaps to measure; with one dial the loop below would
    // check nothing.
    ASSERT_GE(dials.size(), 3);
    for (qsizetype i = 1; i < dials.size(); ++i)
        EXPECT_GE(dials[i] - dials[i - 1], FakePhoneFinder::spacing - 100ms) << i; // one step of slack
    EXPECT_EQ(eventsOf<de::PairingFailed>()[0].failure, PairingFailure::timedOut);
}

TEST_F(Pairing, ARepairedPhoneWithANewCertificateReplacesItsPin)
{
    // The first link stays up, so no reconnect dial comes in between.
    const std::optional<StandInPhone::Answered> first = pairAccepted();
    ASSERT_TRUE(first);
    // The phone keeps its device id but gets a new certificate, so the pin compared at the end
    // must be the new one under the same id.
    phone.reinstall();
    events.clear();
    ASSERT_TRUE(pairAccepted());
    EXPECT_EQ(CertificatePinStore(settings).pinnedCertificate(phone.deviceId()), phone.certificate().der);
}

TEST_F(Pairing, PairingAnotherPhoneForgetsTheFirst)
{
    const std::optional<StandInPhone::Answered> firstLink = pairAccepted();
    ASSERT_TRUE(firstLink);
    const QString first = phone.deviceId();
    const std::optional<QString> contacts = ContactDirectoryFile::directory(folder.file(QStringLiteral("data")));
    // Contacts are saved for the first phone beforehand; otherwise the empty load at the end would
    // hold even if nothing had been removed.
    ContactDirectoryFile::save({Contact {QStringLiteral("u1"), 1, QStringLiteral("Ann"), {QStringLiteral("123")}, {}}},
                               first, contacts);

    StandInPhone other(QStringLiteral("00112233445566778899aabbccddeeff"));
    const quint16 otherPort = other.listen();
    const std::optional<IdentityBody> identity = IdentityBody::decode(other.identityBody());
    // The second phone is entered by hand with its own port, at the same address as the first.
    finder.endpoints[other.deviceId()] = {PhoneEndpoint {QStringLiteral("127.0.0.1"), otherPort, *identity}};
    Background<bool> side([&other] {
        std::optional<StandInPhone::Answered> link = other.answerDial();
        return link && other.answerPairing(*link, {}).requests.size() == 1;
    });
    pass(FakePhoneFinder::spacing);
    start(device_command::RequestPair {DiscoveredDevice {other.deviceId(), QStringLiteral("Other"), {}}});
    EXPECT_EQ(side.wait(), true);
    // The first pairing's event is still in the list, so the test waits for a second one.
    EXPECT_TRUE(waitForEvent<de::PairingAccepted>(2));

    const CertificatePinStore pins(settings);
    // Pairing the other phone must clear the first one's pin and contacts and put the new phone in
    // its place as the stored device.
    EXPECT_FALSE(pins.pinnedCertificate(first));
    EXPECT_EQ(pins.pinnedCertificate(other.deviceId()), other.certificate().der);
    EXPECT_TRUE(ContactDirectoryFile::load(first, contacts).isEmpty());
    EXPECT_EQ(PairedDeviceStore(settings).storedDevice()->id, other.deviceId());
}
