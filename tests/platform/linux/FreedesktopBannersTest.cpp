/*
 * Drives the desktop banners against a fake notification server on a private bus. A test picks the
 * server's capabilities, starts both sides through the fixture, posts banners under ids of its own
 * and then looks at what the server received. Calls and signals cross the bus asynchronously, so a
 * test waits for a number of Notify calls or for a condition before it checks anything. The
 * capabilities decide whether text is escaped and which kind of reply is offered.
 */
#include "platform/linux/FreedesktopBanners.h"
#include "support/FakeNotificationServer.h"
#include "support/PrivateSessionBus.h"
#include "support/Waiting.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace std::chrono_literals;
using nimbrel::testing::FakeNotificationServer;
using nimbrel::testing::spinUntil;

namespace {

const QString clientName = QStringLiteral("nimbrel-banners-client");

// The empty third field stays the same for each banner here; reply decides whether an answer is
// offered, and the two last texts label that action and its send button.
DesktopBanner banner(const QString& id, const QString& title, const QString& body, bool reply = false)
{
    return DesktopBanner {id, title, {}, body, reply, QStringLiteral("Reply"), QStringLiteral("Send")};
}

// Owns the bus, the server and the client of one test. The order of the members matters: the
// server is built from the bus's address, so the bus has to be declared first, and it also
// outlives the server.
struct Fixture {
    explicit Fixture(QStringList capabilities)
        : server(bus.address(), std::move(capabilities)) {}
    nimbrel::testing::PrivateSessionBus bus;
    FakeNotificationServer server;
    std::unique_ptr<FreedesktopBanners> banners;

    ~Fixture()
    {
        // The client goes before its connection name is dropped, and both go before the server and
        // bus members. The name is shared by the tests, so leaving it registered would hand the
        // next one a connection to a bus that is gone.
        banners.reset();
        QDBusConnection::disconnectFromBus(clientName);
    }
    // The server is started first, so that its name is already owned when the client looks for it.
    // Returns false if the bus, the server or the client's availability is missing.
    bool startAll()
    {
        if (!bus.busRunning() || !server.start())
            return false;
        banners = std::make_unique<FreedesktopBanners>(QDBusConnection::connectToBus(bus.address(), clientName),
                                                       QStringLiteral("Nimbrel"), QStringLiteral("com.tolvane.Nimbrel"));
        banners->start();
        return banners->isAvailable();
    }
    // The count is the total so far, not the number of new calls: after three posts, a fourth is
    // awaited with 4.
    bool waitForNotifies(int count)
    {
        return spinUntil([&] { return server.notifyCalls() >= count; }, 5s);
    }
};

} // namespace

TEST(FreedesktopBanners, ABannerWithTheSameIdReplacesItsEarlierSelfAndPhoneTextStaysText)
{
    Fixture f({QStringLiteral("body"), QStringLiteral("body-markup"), QStringLiteral("actions")});
    ASSERT_TRUE(f.startAll());
    f.banners->post(banner(QStringLiteral("n1"), QStringLiteral("Ana"), QStringLiteral("<b>hi</b> & bye")));
    f.banners->post(banner(QStringLiteral("n1"), QStringLiteral("Ana"), QStringLiteral("second")));
    f.banners->post(banner(QStringLiteral("n2"), QStringLiteral("Bo"), QStringLiteral("other")));
    ASSERT_TRUE(f.waitForNotifies(3));
    // Three posts leave two banners, since the second n1 took the place of the first.
    ASSERT_EQ(f.server.shown().size(), 2u);
    const auto* first = f.server.find(QStringLiteral("Ana"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->body, u"second");
    EXPECT_EQ(first->appName, u"Nimbrel");
    EXPECT_TRUE(first->appIcon.isEmpty()) << "phone text never names an icon";
    EXPECT_EQ(first->hints.value(QStringLiteral("desktop-entry")).toString(), u"com.tolvane.Nimbrel");
    // The server can do actions, but this banner asked for no reply, so none is sent.
    EXPECT_TRUE(first->actions.isEmpty());

    // The same text as the first n1, which has been overwritten by now; a fresh id keeps it on
    // show. The server announces body-markup, so <, > and & must arrive escaped or it would read
    // them as tags.
    f.banners->post(banner(QStringLiteral("n3"), QStringLiteral("Cy"), QStringLiteral("<b>hi</b> & bye")));
    ASSERT_TRUE(f.waitForNotifies(4));
    EXPECT_EQ(f.server.find(QStringLiteral("Cy"))->body, u"&lt;b&gt;hi&lt;/b&gt; &amp; bye");

    f.banners->withdraw(QStringLiteral("n2"));
    EXPECT_TRUE(spinUntil([&] { return !f.server.find(QStringLiteral("Bo")); }, nimbrel::testing::patience));
}

TEST(FreedesktopBanners, WithoutMarkupTheTextGoesAsItIs)
{
    // No body-markup here, so escaping would show up as literal &lt; and &amp; on the banner.
    Fixture f({QStringLiteral("body")});
    ASSERT_TRUE(f.startAll());
    f.banners->post(banner(QStringLiteral("n1"), QStringLiteral("Ana"), QStringLiteral("a < b & c")));
    ASSERT_TRUE(f.waitForNotifies(1));
    EXPECT_EQ(f.server.find(QStringLiteral("Ana"))->body, u"a < b & c");
}

TEST(FreedesktopBanners, AServerWithInlineReplyHandsBackWhatWasTyped)
{
    Fixture f({QStringLiteral("body"), QStringLiteral("actions"), QStringLiteral("inline-reply")});
    ASSERT_TRUE(f.startAll());
    QSignalSpy replied(f.banners.get(), &DesktopBanners::replied);
    f.banners->post(banner(QStringLiteral("n1"), QStringLiteral("Ana"), QStringLiteral("Lunch?"), true));
    ASSERT_TRUE(f.waitForNotifies(1));
    const auto* shown = f.server.find(QStringLiteral("Ana"));
    // Actions travel as a flat list of key and label pairs, so these two strings are a single
    // action.
    EXPECT_EQ(shown->actions, (QStringList {QStringLiteral("inline-reply"), QStringLiteral("Reply")}));
    EXPECT_EQ(shown->hints.value(QStringLiteral("x-kde-reply-submit-button-text")).toString(), u"Send");
    f.server.typeReply(shown->id, QStringLiteral("Sure"));
    f.server.typeReply(shown->id + 100, QStringLiteral("not ours"));
    ASSERT_TRUE(spinUntil([&] { return replied.size() >= 1; }, nimbrel::testing::patience));
    // The signal carries the id given to post(), not the number the server assigned, so the client
    // has to map one to the other.
    EXPECT_EQ(replied.takeFirst(), (QVariantList {QStringLiteral("n1"), QStringLiteral("Sure")}));
}

TEST(FreedesktopBanners, AServerWithOnlyActionsOffersAReplyActionThatAsksForTheAppsField)
{
    Fixture f({QStringLiteral("body"), QStringLiteral("actions")});
    ASSERT_TRUE(f.startAll());
    QSignalSpy asked(f.banners.get(), &DesktopBanners::replyRequested);
    f.banners->post(banner(QStringLiteral("n1"), QStringLiteral("Ana"), QStringLiteral("Lunch?"), true));
    ASSERT_TRUE(f.waitForNotifies(1));
    const auto* shown = f.server.find(QStringLiteral("Ana"));
    // Two strings make one action: the key, used below to invoke it, and its label.
    ASSERT_EQ(shown->actions.size(), 2);
    f.server.invokeAction(shown->id, QStringLiteral("default")); // a click on the banner itself
    f.server.invokeAction(shown->id, shown->actions.first());
    ASSERT_TRUE(spinUntil([&] { return asked.size() >= 1; }, nimbrel::testing::patience));
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().first().toString(), u"n1");
}

TEST(FreedesktopBanners, BannersCanBeShownWhileAServerOwnsTheName)
{
    Fixture f({QStringLiteral("body")});
    ASSERT_TRUE(f.startAll());
    // Made after startAll(), so the first time the server was noticed is not counted. What remains
    // is one signal for the loss and one for the return.
    QSignalSpy changes(f.banners.get(), &DesktopBanners::availabilityChanged);
    f.server.stop();
    ASSERT_TRUE(spinUntil([&] { return !f.banners->isAvailable(); }, nimbrel::testing::patience));
    ASSERT_TRUE(f.server.start());
    ASSERT_TRUE(spinUntil([&] { return f.banners->isAvailable(); }, nimbrel::testing::patience));
    EXPECT_EQ(changes.size(), 2);
}

// A server that never closes a banner: only the newest keep their server ids,
// and the newest still replace themselves.
TEST(FreedesktopBanners, ADayOfBannersKeepsOnlyTheNewestServerIds)
{
    Fixture f({QStringLiteral("body")});
    ASSERT_TRUE(f.startAll());
    // Three times the capacity, so two thirds of the ids have to be forgotten along the way.
    const int posted = int(FreedesktopBanners::rememberedCapacity) * 3;
    for (int i = 0; i < posted; ++i) {
        f.banners->post(banner(QStringLiteral("n%1").arg(i), QStringLiteral("Ana %1").arg(i), QStringLiteral("hi")));
        ASSERT_TRUE(f.waitForNotifies(i + 1));
    }
    EXPECT_EQ(f.banners->rememberedBanners(), FreedesktopBanners::rememberedCapacity);

    // Reuses the newest id, which must still be remembered, under a new title that find() can tell
    // apart. Had its server id been forgotten, the server would show one banner more than were
    // posted in the loop.
    f.banners->post(banner(QStringLiteral("n%1").arg(posted - 1), QStringLiteral("Last"), QStringLiteral("again")));
    ASSERT_TRUE(f.waitForNotifies(posted + 1));
    EXPECT_EQ(f.server.shown().size(), size_t(posted)) << "the newest replaced its earlier self";
    EXPECT_TRUE(f.server.find(QStringLiteral("Last")));
    EXPECT_EQ(f.banners->rememberedBanners(), FreedesktopBanners::rememberedCapacity);
}
