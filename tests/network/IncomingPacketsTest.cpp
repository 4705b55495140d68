#include "TransportFixture.h"

#include <QJsonArray>

using namespace nimbrel;
using namespace nimbrel::testing;
namespace de = device_event;

namespace {

QByteArray packet(const char* type, const QJsonObject& body)
{
    return phonePacket(QString::fromLatin1(type), body);
}

// A text with a single address. The date is in milliseconds since the epoch, as the tests take it
// from the clock. Thread ids go out as numbers and come back in events as strings: 7 becomes "7".
QJsonObject text(qint64 id, qint64 thread, const QString& body, qint64 date)
{
    return {{QStringLiteral("_id"), id},
            {QStringLiteral("thread_id"), thread},
            {QStringLiteral("addresses"), QJsonArray {QJsonObject {{QStringLiteral("address"), QStringLiteral("+15550100")}}}},
            {QStringLiteral("body"), body},
            {QStringLiteral("date"), date},
            {QStringLiteral("type"), 1},
            {QStringLiteral("read"), 0},
            {QStringLiteral("sub_id"), 1},
            {QStringLiteral("event"), 1}};
}

// The array holds one message, so two texts make two packets and the tests wait for two
// MessagesUpdated events.
QByteArray messages(const QJsonObject& message)
{
    return packet("kdeconnect.sms.messages",
                  {{QStringLiteral("version"), 2}, {QStringLiteral("messages"), QJsonArray {message}}});
}

class IncomingPackets : public TransportFixture {
protected:
    void SetUp() override
    {
        TransportFixture::SetUp();
        link = pairAccepted();
        ASSERT_TRUE(link);
        // Pairing leaves events of its own in the log; kept, they would upset the counts and the
        // order checked in the tests.
        events.clear();
    }
    void phoneSends(const QByteArray& bytes)
    {
        Background<bool> side([&] { return link->connection->send(bytes); });
        // The result is optional, so comparing it with true fails both on a failed send and on a
        // send that gave no result.
        ASSERT_EQ(side.wait(), true);
    }
    std::optional<StandInPhone::Answered> link;
};

} // namespace

TEST_F(IncomingPackets, EveryKindFoldsIntoTheStateAndGoesOutInOrder)
{
    const qint64 now = clock.now().toMSecsSinceEpoch();
    // Everything goes out in one write, so the reader has to split it into lines itself. The last
    // two lines, an unknown type and one that is not JSON, have no counterpart in the expected
    // events.
    phoneSends(packet("kdeconnect.battery", {{QStringLiteral("currentCharge"), 42}, {QStringLiteral("isCharging"), true}})
               + packet("kdeconnect.connectivity_report",
                        {{QStringLiteral("signalStrengths"),
                          QJsonObject {{QStringLiteral("1"), QJsonObject {{QStringLiteral("networkType"), QStringLiteral("LTE")},
                                                                          {QStringLiteral("signalStrength"), 3}}}}}})
               + packet("kdeconnect.notification",
                        {{QStringLiteral("id"), QStringLiteral("n1")}, {QStringLiteral("appName"), QStringLiteral("Chat")},
                         {QStringLiteral("title"), QStringLiteral("Ann")}, {QStringLiteral("text"), QStringLiteral("hi")},
                         {QStringLiteral("time"), QString::number(now)}, {QStringLiteral("isClearable"), true}})
               + packet("kdeconnect.clipboard", {{QStringLiteral("content"), QStringLiteral("copied")}})
               + packet("kdeconnect.telephony", {{QStringLiteral("event"), QStringLiteral("ringing")},
                                                 {QStringLiteral("phoneNumber"), QStringLiteral("+15550100")}})
               + messages(text(1, 7, QStringLiteral("hello"), now))
               + packet("kdeconnect.unknown", {}) + "not json\n");
    // The text is the last packet here with an expected event, so once its event shows, those of
    // the packets before it should be in the log too.
    ASSERT_TRUE(waitForEvent<de::MessagesUpdated>());

    // index() tells which alternative a variant holds, so the kinds can be compared without their
    // contents. Banners are skipped, which leaves the state updates.
    QList<std::size_t> kinds;
    for (const DeviceEvent& event : events) {
        if (event.index() != DeviceEvent(de::NotificationBanner {}).index())
            kinds.append(event.index());
    }
    // Battery and connectivity each give a StatusUpdated, hence two at the front.
    const QList<std::size_t> expected {DeviceEvent(de::StatusUpdated {}).index(), DeviceEvent(de::StatusUpdated {}).index(),
                                       DeviceEvent(de::NotificationsUpdated {}).index(),
                                       DeviceEvent(de::ClipboardUpdated {}).index(), DeviceEvent(de::CallsUpdated {}).index(),
                                       DeviceEvent(de::MessagesUpdated {}).index()};
    EXPECT_EQ(kinds, expected);
    // The last status carries values from both packets: the signal report must leave the 42
    // percent in place.
    const DeviceStatus status = eventsOf<de::StatusUpdated>().last().status;
    EXPECT_EQ(status.batteryPercent, 42);
    EXPECT_EQ(status.signalBars, 3);
    EXPECT_EQ(status.carrier, QStringLiteral("LTE"));
    EXPECT_EQ(eventsOf<de::NotificationsUpdated>()[0].notifications[0].id, QStringLiteral("n1"));
    EXPECT_EQ(eventsOf<de::ClipboardUpdated>()[0].items[0].content, QStringLiteral("copied"));
    EXPECT_TRUE(eventsOf<de::CallsUpdated>()[0].telephony.currentCall);
    EXPECT_EQ(eventsOf<de::MessagesUpdated>()[0].threads[0].id, QStringLiteral("7"));
}

TEST_F(IncomingPackets, ThePhonesUnpairForgetsItAndStopsReading)
{
    // One write puts the battery packet right behind the unpair, so it is already on its way when
    // the unpair is handled. That no StatusUpdated follows shows that reading stopped there.
    phoneSends(packet("kdeconnect.pair", {{QStringLiteral("pair"), false}})
               + packet("kdeconnect.battery", {{QStringLiteral("currentCharge"), 42}, {QStringLiteral("isCharging"), true}}));
    ASSERT_TRUE(waitForEvent<de::Disconnected>());
    EXPECT_TRUE(std::holds_alternative<de::Disconnected>(events.last()));
    EXPECT_TRUE(eventsOf<de::StatusUpdated>().isEmpty());
    // New store objects over the same settings read what was persisted, so the pin and the paired
    // device must be gone from the settings themselves.
    EXPECT_FALSE(CertificatePinStore(settings).pinnedCertificate(phone.deviceId()));
    EXPECT_FALSE(PairedDeviceStore(settings).storedDevice());
    Background<bool> closed([&] { return link->connection->readToEnd(2s, false).ended; });
    EXPECT_EQ(closed.wait(), true);
}

TEST_F(IncomingPackets, AnIncomingTextsBannerWaitsForThePhonesOwnNotification)
{
    pass(10s); // the list requests after pairing are over
    const qint64 now = clock.now().toMSecsSinceEpoch();
    // The texts are dated a minute apart. Both update the thread, yet just one banner follows.
    phoneSends(messages(text(1, 8, QStringLiteral("earlier"), now - 60000))
               + messages(text(2, 8, QStringLiteral("are you there?"), now)));
    ASSERT_TRUE(waitForEvent<de::MessagesUpdated>(2));
    EXPECT_TRUE(eventsOf<de::NotificationBanner>().isEmpty());
    // 4900 ms and then 100 ms pin the delay from both sides: no banner at 4.9 s, one at 5.0 s.
    pass(4900ms);
    EXPECT_TRUE(eventsOf<de::NotificationBanner>().isEmpty());
    pass(100ms);
    ASSERT_EQ(eventsOf<de::NotificationBanner>().size(), 1);
    EXPECT_EQ(eventsOf<de::NotificationBanner>()[0].banner.category, BannerRequest::Category::message);
}

// A sign-in code from a sender with no thread yet, sent once the link is up.
TEST_F(IncomingPackets, TheFirstTextFromANewSenderGetsItsBanner)
{
    pass(10s);
    // Thread 9 has no earlier text, so the banner must not depend on the thread being known
    // already.
    phoneSends(messages(text(1, 9, QStringLiteral("Your code is 123456"), clock.now().toMSecsSinceEpoch())));
    ASSERT_TRUE(waitForEvent<de::MessagesUpdated>());
    pass(5s);
    ASSERT_EQ(eventsOf<de::NotificationBanner>().size(), 1);
    EXPECT_EQ(eventsOf<de::NotificationBanner>()[0].banner.body, QStringLiteral("Your code is 123456"));
}

TEST_F(IncomingPackets, AWaitingTextBannerDiesWithThePairing)
{
    pass(10s);
    const qint64 now = clock.now().toMSecsSinceEpoch();
    phoneSends(messages(text(1, 8, QStringLiteral("earlier"), now - 60000))
               + messages(text(2, 8, QStringLiteral("are you there?"), now)));
    ASSERT_TRUE(waitForEvent<de::MessagesUpdated>(2));
    run(device_command::Disconnect {});
    // Six seconds lie past the five at which the banner would have come.
    pass(6s);
    EXPECT_TRUE(eventsOf<de::NotificationBanner>().isEmpty());
}
