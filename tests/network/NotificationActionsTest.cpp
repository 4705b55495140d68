#include "TransportFixture.h"

#include <QJsonArray>

using namespace nimbrel;
using namespace nimbrel::testing;
namespace de = device_event;

namespace {

QByteArray notification(const QString& id, const QString& replyId)
{
    // Sending the same id again with another reply id makes a newer copy of one notification, not
    // a second one.
    return phonePacket(QStringLiteral("kdeconnect.notification"),
                       {{QStringLiteral("id"), id},
                        {QStringLiteral("appName"), QStringLiteral("Chat")},
                        {QStringLiteral("title"), QStringLiteral("Ann")},
                        {QStringLiteral("text"), QStringLiteral("lunch?")},
                        {QStringLiteral("time"), QStringLiteral("1000")},
                        {QStringLiteral("isClearable"), true},
                        {QStringLiteral("requestReplyId"), replyId},
                        {QStringLiteral("actions"), QJsonArray {QStringLiteral("Mark read")}}});
}

class NotificationActions : public TransportFixture {
protected:
    void SetUp() override
    {
        TransportFixture::SetUp();
        link = pairAccepted({notification(QStringLiteral("n1"), QStringLiteral("r1"))});
        ASSERT_TRUE(link);
        ASSERT_TRUE(waitForEvent<de::NotificationsUpdated>());
        pass(10s);
        // Whatever the computer sent while linking is read off until the phone has heard nothing
        // for 100 ms. Left in place, it could be taken for the answer to a command or break the
        // checks that nothing was sent.
        Background<bool> drained([&] {
            while (link->connection->receiveLine(100ms)) {
            }
            return true;
        });
        drained.wait();
    }
    std::optional<QJsonObject> phoneReads(const QString& type)
    {
        Background<std::optional<QJsonObject>> side([&] { return readUntil(*link->connection, type, 2s); });
        // The outer optional is empty when the background read gave no result, the inner one when
        // no packet of the type came within 2 s; callers see both as nothing.
        return side.wait().value_or(std::nullopt);
    }
    bool reply(const QString& text)
    {
        QCoro::Task<bool> sending = transport->sendNotificationReply(QStringLiteral("n1"), text);
        // A send that does not finish counts as false, just as a refused one does.
        return finish(std::move(sending)).value_or(false);
    }
    std::optional<StandInPhone::Answered> link;
};

} // namespace

TEST_F(NotificationActions, AReplyIdServesOnceUntilThePhoneSendsAFreshCopy)
{
    EXPECT_TRUE(reply(QStringLiteral("yes")));
    const std::optional<QJsonObject> sent = phoneReads(QStringLiteral("kdeconnect.notification.reply"));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->value(QStringLiteral("body")).toObject(),
              (QJsonObject {{QStringLiteral("requestReplyId"), QStringLiteral("r1")}, {QStringLiteral("message"), QStringLiteral("yes")}}));
    // Using r1 takes the reply id off the published notification, so the second reply below has
    // nothing to answer with.
    EXPECT_FALSE(eventsOf<de::NotificationsUpdated>().last().notifications[0].replyId);
    EXPECT_FALSE(reply(QStringLiteral("again")));

    Background<bool> fresh([&] { return link->connection->send(notification(QStringLiteral("n1"), QStringLiteral("r2"))); });
    ASSERT_EQ(fresh.wait(), true);
    // The phone's send may be over before the transport has handled the packet, so the test waits
    // for the list to show a reply id again.
    ASSERT_TRUE(spinUntil([&] { return eventsOf<de::NotificationsUpdated>().last().notifications[0].replyId.has_value(); }, patience));
    EXPECT_TRUE(reply(QStringLiteral("again")));
}

TEST_F(NotificationActions, DismissAndActionReachThePhoneAndHideItHere)
{
    run(device_command::TriggerNotificationAction {QStringLiteral("n1"), QStringLiteral("Mark read")});
    const std::optional<QJsonObject> action = phoneReads(QStringLiteral("kdeconnect.notification.action"));
    ASSERT_TRUE(action);
    EXPECT_EQ(action->value(QStringLiteral("body")).toObject(),
              (QJsonObject {{QStringLiteral("key"), QStringLiteral("n1")}, {QStringLiteral("action"), QStringLiteral("Mark read")}}));
    // Triggering the action hides n1 at once; the phone has sent no removal.
    EXPECT_TRUE(eventsOf<de::NotificationsUpdated>().last().notifications.isEmpty());

    // No listed notification has this id, and the cancel request still goes out.
    run(device_command::DismissNotification {QStringLiteral("gone")});
    const std::optional<QJsonObject> dismiss = phoneReads(QStringLiteral("kdeconnect.notification.request"));
    ASSERT_TRUE(dismiss);
    EXPECT_EQ(dismiss->value(QStringLiteral("body")).toObject().value(QStringLiteral("cancel")), QStringLiteral("gone"));
}

TEST_F(NotificationActions, TheUsersRefreshAsksOnceAndNotTwiceWithinThreeSeconds)
{
    const qsizetype before = eventsOf<de::NotificationsUpdated>().size();
    run(device_command::RefreshNotifications {});
    EXPECT_TRUE(phoneReads(QStringLiteral("kdeconnect.notification.request")));
    // At 2.9 s the second refresh falls just inside the three seconds, so it must put nothing on
    // the link.
    pass(2900ms);
    run(device_command::RefreshNotifications {});
    Background<std::optional<QByteArray>> quiet([&] { return link->connection->receiveLine(300ms); });
    const std::optional<std::optional<QByteArray>> got = quiet.wait();
    // The read must have ended, and ended without a line; an unfinished read would prove nothing.
    EXPECT_TRUE(got && !*got);
    // The phone listed nothing again: the shade is emptied when the refresh settles.
    pass(1s);
    ASSERT_GT(eventsOf<de::NotificationsUpdated>().size(), before);
    EXPECT_TRUE(eventsOf<de::NotificationsUpdated>().last().notifications.isEmpty());
}

TEST_F(NotificationActions, PoliciesActHereOnly)
{
    // The policy key is "chat" while the notification's app name is "Chat", so the match does not
    // hang on capitals.
    run(device_command::SetNotificationPolicies {{{QStringLiteral("chat"), NotificationAppPolicy::hideContent}}});
    ASSERT_FALSE(eventsOf<de::NotificationsUpdated>().isEmpty());
    EXPECT_TRUE(eventsOf<de::NotificationsUpdated>().last().notifications[0].isContentHidden);
    // Any line at all within 200 ms fails the test, whatever its type: hiding content is not told
    // to the phone.
    Background<std::optional<QByteArray>> quiet([&] { return link->connection->receiveLine(200ms); });
    const std::optional<std::optional<QByteArray>> got = quiet.wait();
    EXPECT_TRUE(got && !*got);
}
