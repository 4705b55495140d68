/*
 * Has the phone announce notifications whose icons it offers as payloads, then checks which offers
 * are taken and what they leave behind. Three views are compared: the events the app gets, read
 * through shown() and iconOf(), the files in the icon cache, and the outcome of the offer itself,
 * which tells whether anything connected and how many bytes went out. An offer ends by being
 * fetched, by being cut off or by stop(), and its outcome is read after that. Where nothing is
 * expected to happen, the test first lets the network settle or time pass, so that a late effect
 * would still be caught.
 */
#include "PairedPhoneFixture.h"

#include <QDir>
#include <QFile>

using namespace nimbrel;
using namespace nimbrel::testing;
namespace de = device_event;

namespace {

class Payloads : public PairedPhoneFixture {
protected:
    QJsonObject notification(const QString& id, const QString& hash) const
    {
        // Apart from the time, only the id and the hash vary, so a difference between two
        // notifications in a test comes from one of these.
        return {{QStringLiteral("id"), id},
                {QStringLiteral("appName"), QStringLiteral("Chat")},
                {QStringLiteral("title"), QStringLiteral("Ann")},
                {QStringLiteral("text"), QStringLiteral("hi")},
                {QStringLiteral("time"), QString::number(clock.now().toMSecsSinceEpoch())},
                {QStringLiteral("isClearable"), true},
                {QStringLiteral("payloadHash"), hash}};
    }
    std::unique_ptr<PayloadOffer> announceIcon(const QString& id, const QString& hash, PayloadPlan plan)
    {
        return phoneAnnounces(QStringLiteral("kdeconnect.notification"), notification(id, hash), std::move(plan));
    }
    QStringList cachedFiles(const QString& kind) const
    {
        // Hidden files count too: a dot file left by a broken download would otherwise pass for an
        // empty cache. A folder that does not exist gives an empty list as well.
        return QDir(folder.file(QStringLiteral("cache/") + kind)).entryList(QDir::Files | QDir::Hidden);
    }
    // The notification in the latest list.
    std::optional<PhoneNotification> shown(const QString& id) const
    {
        // Only the last list counts, since an earlier one may still show the notification without
        // its icon.
        const QList<de::NotificationsUpdated> lists = eventsOf<de::NotificationsUpdated>();
        if (!lists.isEmpty()) {
            for (const PhoneNotification& notification : lists.last().notifications) {
                if (notification.id == id)
                    return notification;
            }
        }
        return std::nullopt;
    }
    // Its icon file; empty while there is none.
    QUrl iconOf(const QString& id) const
    {
        const std::optional<PhoneNotification> notification = shown(id);
        // No list yet, no such notification and a notification without an icon all give the same
        // empty URL. A test that must tell them apart asks shown().
        return notification ? notification->iconFileURL.value_or(QUrl()) : QUrl();
    }
    static QByteArray contentOf(const QUrl& file)
    {
        QFile opened(file.toLocalFile());
        // A file that cannot be opened reads as empty, so comparing it with a real picture fails.
        return opened.open(QIODevice::ReadOnly) ? opened.readAll() : QByteArray();
    }
    // Whether the offer was taken: one still untaken once the network is
    // still never will be, and is ended.
    static bool fetched(PayloadOffer& offer)
    {
        EXPECT_TRUE(still());
        offer.stop();
        return offer.outcome().connected;
    }
};

} // namespace

TEST_F(Payloads, ANotificationIconIsFetchedOnceAndCachedByItsHash)
{
    const QByteArray icon = pictureBytes(1);
    auto first = announceIcon(QStringLiteral("n1"), QStringLiteral("aa11"), {.content = icon});
    ASSERT_TRUE(first);
    // Waits for the icon and not just for the notification, which can be listed without one.
    ASSERT_TRUE(spinUntil([&] { return iconOf(QStringLiteral("n1")).isValid(); }, patience));
    const QUrl file = iconOf(QStringLiteral("n1"));
    EXPECT_EQ(contentOf(file), icon);
    EXPECT_EQ(first->outcome().written, icon.size());
    // Exactly one file, the one shown: no partial or temporary copy stays beside it.
    EXPECT_EQ(cachedFiles(QStringLiteral("NotificationIcons")), QStringList {QFileInfo(file.toLocalFile()).fileName()});

    // Another notification with the same icon shows the cached file; its offer is left alone.
    auto second = announceIcon(QStringLiteral("n2"), QStringLiteral("aa11"), {.content = pictureBytes(2)});
    // This offer holds a different picture under the same hash, so a fetch by mistake would not go
    // unnoticed.
    ASSERT_TRUE(second);
    ASSERT_TRUE(spinUntil([&] { return shown(QStringLiteral("n2")).has_value(); }, patience));
    EXPECT_EQ(iconOf(QStringLiteral("n2")), file);
    EXPECT_FALSE(fetched(*second));
    EXPECT_EQ(cachedFiles(QStringLiteral("NotificationIcons")).size(), 1);
}

TEST_F(Payloads, OffersOutsideTheLimitsOrNotPicturesLeaveNothing)
{
    struct Case {
        const char* name;
        PayloadPlan plan;
        bool connects;
    };
    const QByteArray text(512, 'x');
    // The first plan announces 2,097,153 bytes, one above 2 MiB, and is turned down by its size
    // without a connection. The second is small enough to be fetched, and only its content shows
    // that it is no picture.
    const Case cases[] = {
        {"larger than an icon may be", {.size = 2 * 1024 * 1024 + 1}, false},
        {"not a picture", {.content = text}, true},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's lists, so that iconOf() can only answer from this one.
        events.clear();
        // Each case has its own hash, bad1 and then bad2, so neither can be answered from what the
        // other left.
        const QString hash = QStringLiteral("bad%1").arg(++id);
        auto offer = announceIcon(QStringLiteral("n%1").arg(id), hash, c.plan);
        ASSERT_TRUE(offer);
        EXPECT_EQ(fetched(*offer), c.connects);
        pass(1s);
        EXPECT_TRUE(cachedFiles(QStringLiteral("NotificationIcons")).isEmpty());
        EXPECT_EQ(iconOf(QStringLiteral("n%1").arg(id)), QUrl());
    }
}

TEST_F(Payloads, AnIconAtTheLimitIsTaken)
{
    // Exactly 2,097,152 bytes. Together with the refused offer of one byte more, this pins the
    // limit from both sides.
    QByteArray icon = pictureBytes(3, 2 * 1024 * 1024);
    auto offer = announceIcon(QStringLiteral("n1"), QStringLiteral("big"), {.content = icon});
    ASSERT_TRUE(offer);
    ASSERT_TRUE(spinUntil([&] { return iconOf(QStringLiteral("n1")).isValid(); }, patience));
    EXPECT_EQ(QFileInfo(iconOf(QStringLiteral("n1")).toLocalFile()).size(), icon.size());
}

// The phone holds each unfetched offer's port for 10 s and loses the packets
// it cannot offer: a burst beyond three at a time is fetched in turn, so the
// ports are free again for the next burst.
TEST_F(Payloads, BurstsOfIconsAreFetchedInTurnAndNoNotificationIsLost)
{
    constexpr int burst = 16;
    // The phone's side blocks while it waits for offers to end, so it runs in the background and
    // leaves this thread free to drive the app.
    Background<int> side([&] {
        std::vector<std::unique_ptr<PayloadOffer>> offers;
        int lost = 0;
        for (int i = 0; i < 2 * burst; ++i) {
            // The next burst once the first is fetched, its ports free again.
            if (i == burst) {
                for (auto& offer : offers)
                    offer->outcome();
            }
            // Ids and hashes all differ, so none of the 32 icons can come from the cache and each
            // needs its own transfer.
            auto offer = phone.announce(connection(), QStringLiteral("kdeconnect.notification"),
                                        notification(QStringLiteral("n%1").arg(i), QStringLiteral("h%1").arg(i)),
                                        {.content = pictureBytes(i, 64 * 1024)});
            if (offer)
                offers.push_back(std::move(offer));
            else
                ++lost;
        }
        for (auto& offer : offers)
            offer->outcome();
        return lost;
    });
    // A wait that runs out gives no value, which also differs from 0, so a stuck phone fails here
    // too.
    EXPECT_EQ(side.wait(30s), 0);
    ASSERT_TRUE(spinUntil([&] {
        const QList<de::NotificationsUpdated> lists = eventsOf<de::NotificationsUpdated>();
        // The count is checked first because all_of is true for an empty list.
        if (lists.isEmpty() || lists.last().notifications.size() != 2 * burst)
            return false;
        return std::all_of(lists.last().notifications.cbegin(), lists.last().notifications.cend(),
                           [](const PhoneNotification& n) { return n.iconFileURL.has_value(); });
    }, patience));
    EXPECT_EQ(cachedFiles(QStringLiteral("NotificationIcons")).size(), 2 * burst);
}

TEST_F(Payloads, ForgettingThePhoneEndsItsTransfersAndKeepsNothing)
{
    const QByteArray icon = pictureBytes(1, 8192);
    // The phone sends 100 of the 8192 bytes and then stalls for a minute, which keeps the transfer
    // open while the phone is forgotten.
    auto running = announceIcon(QStringLiteral("n1"), QStringLiteral("h1"),
                                {.content = icon, .pauseAfter = 100, .pauseFor = 60s});
    ASSERT_TRUE(running);
    // Without this wait the disconnect could come before the transfer began, and nothing would be
    // cut off.
    ASSERT_TRUE(pollUntil([&] { return running->taken(); }));
    events.clear();
    run(device_command::Disconnect {});
    // Cut off: the phone, stalled for a minute, sees the hang-up at once.
    Background<PayloadOffer::Outcome> ended([&] { return running->outcome(); });
    const std::optional<PayloadOffer::Outcome> outcome = ended.wait();
    ASSERT_TRUE(outcome);
    // Fewer bytes than the icon has: the transfer was broken off and did not simply finish.
    EXPECT_LT(outcome->written, icon.size());
    pass(1s);
    EXPECT_TRUE(cachedFiles(QStringLiteral("NotificationIcons")).isEmpty());
    EXPECT_TRUE(eventsOf<de::NotificationsUpdated>().isEmpty());
}
