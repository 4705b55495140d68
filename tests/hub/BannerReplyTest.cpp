/*
 * Runs banner replies end to end over a private session bus, with a fake notification server at
 * one end and the hub's fake transport at the other. A notification event becomes a banner on the
 * server, the text typed there comes back over the bus, and the hub either sends it or shows a
 * second banner saying it was not sent. Bus traffic arrives in real time, so the tests spin until
 * a result shows, while the hub's own waiting runs on a fake clock. Each test starts the fixture,
 * pairs, and shows the banner before it types.
 */
#include "HubFixture.h"

#include "hub/DesktopNotifier.h"
#include "platform/linux/FreedesktopBanners.h"
#include "support/FakeNotificationServer.h"
#include "support/PrivateSessionBus.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace std::chrono_literals;
using nimbrel::testing::spinUntil;

namespace {

// Names the connection within Qt; the fixture's destructor must disconnect under the same name it
// was opened with.
const QString clientName = QStringLiteral("nimbrel-banners-client");

// The whole road of a banner reply: the hub's banner on a real server, the
// user typing into it, the reply on the transport.
struct ReplyFixture {
    // Declared ahead of the server, which needs the bus address when it is constructed.
    nimbrel::testing::PrivateSessionBus bus;
    nimbrel::testing::FakeNotificationServer server {bus.address(), {QStringLiteral("body"), QStringLiteral("actions"),
                                                      QStringLiteral("inline-reply")}};
    std::unique_ptr<FreedesktopBanners> banners;
    std::unique_ptr<DesktopNotifier> notifier;
    nimbrel::testing::HubFixture hub;

    // Users go before what they use: the hub holds a plain pointer to the notifier, and the
    // notifier was built on the banners. The connection is dropped once nobody needs it and while
    // the bus, a member, still runs.
    ~ReplyFixture()
    {
        hub.hub.reset();
        notifier.reset();
        banners.reset();
        QDBusConnection::disconnectFromBus(clientName);
    }
    // False means the bus, the server or the banners are not available, and the tests stop there.
    // The notifier is handed over before make() builds the hub.
    bool start()
    {
        if (!bus.busRunning() || !server.start())
            return false;
        banners = std::make_unique<FreedesktopBanners>(QDBusConnection::connectToBus(bus.address(), clientName),
                                                       QStringLiteral("Nimbrel"), QStringLiteral("com.tolvane.Nimbrel"));
        notifier = std::make_unique<DesktopNotifier>(*banners, hub.settings);
        hub.notifier = notifier.get();
        hub.make().activate();
        return banners->isAvailable();
    }
    // The notification is listed first and the banner carries the same id, "n1", so a reply has
    // something on the phone to answer. Returns null if the server has not shown the banner within
    // five seconds.
    const nimbrel::testing::FakeNotificationServer::Shown* showBanner()
    {
        PhoneNotification listed;
        listed.id = QStringLiteral("n1");
        hub.apply(device_event::NotificationsUpdated {{listed}});
        hub.apply(device_event::NotificationBanner {BannerRequest {QStringLiteral("n1"), QStringLiteral("Chat"),
                                                                   QStringLiteral("Ana"), QStringLiteral("Lunch?"), false,
                                                                   BannerRequest::Category::standard, true}});
        spinUntil([&] { return server.find(QStringLiteral("Ana")) != nullptr; }, 5s);
        return server.find(QStringLiteral("Ana"));
    }
};

} // namespace

TEST(BannerReply, WhatIsTypedIntoTheBannerReachesThePhoneAsANotificationReply)
{
    ReplyFixture f;
    ASSERT_TRUE(f.start());
    f.hub.pair();
    const auto* shown = f.showBanner();
    ASSERT_TRUE(shown);
    // The spaces around the word are trimmed on the way, so the transport gets "Sure".
    f.server.typeReply(shown->id, QStringLiteral("  Sure  "));
    ASSERT_TRUE(spinUntil([&] { return !f.hub.transport.sentNotificationReplies.isEmpty(); }, nimbrel::testing::patience));
    EXPECT_EQ(f.hub.transport.sentNotificationReplies.first(), (QPair<QString, QString> {QStringLiteral("n1"), QStringLiteral("Sure")}));
    EXPECT_FALSE(f.server.find(QStringLiteral("Reply not sent")));
}

TEST(BannerReply, AReplyThePhoneCannotTakeShowsReplyNotSent)
{
    ReplyFixture f;
    ASSERT_TRUE(f.start());
    f.hub.pair();
    const auto* shown = f.showBanner();
    ASSERT_TRUE(shown);
    // Set before typing, so the reply meets a phone that is reachable but refuses it. The message
    // therefore differs from the one for a phone that is away.
    f.hub.transport.sendNotificationReplyResult = false;
    f.server.typeReply(shown->id, QStringLiteral("Sure"));
    ASSERT_TRUE(spinUntil([&] { return f.server.find(QStringLiteral("Reply not sent")) != nullptr; }, nimbrel::testing::patience));
    EXPECT_EQ(f.server.find(QStringLiteral("Reply not sent"))->body,
              u"Your phone isn't connected, or that notification is no longer on it.");
}

TEST(BannerReply, AReplyWhileThePhoneIsAwayWaitsForItAndThenSaysItIsNotConnected)
{
    ReplyFixture f;
    ASSERT_TRUE(f.start());
    f.hub.pair();
    const auto* shown = f.showBanner();
    ASSERT_TRUE(shown);
    f.hub.apply(device_event::ReachabilityChanged {false});
    f.server.typeReply(shown->id, QStringLiteral("Sure"));
    // The reply crosses the real bus first. Advancing the clock before the timer exists would use
    // up the time before the wait had begun.
    ASSERT_TRUE(spinUntil([&] { return f.hub.clock.pendingTimers() > 0; }, nimbrel::testing::patience)) << "the hook is waiting";
    // 61 steps of 250 ms make 15.25 seconds on the fake clock, by which time the hub must have
    // given up waiting.
    for (int step = 0; step < 61; ++step)
        f.hub.clock.advance(250ms);
    ASSERT_TRUE(spinUntil([&] { return f.server.find(QStringLiteral("Reply not sent")) != nullptr; }, nimbrel::testing::patience));
    EXPECT_EQ(f.server.find(QStringLiteral("Reply not sent"))->body, u"Your phone isn't connected to Nimbrel right now.");
    EXPECT_TRUE(f.hub.transport.sentNotificationReplies.isEmpty());
}
