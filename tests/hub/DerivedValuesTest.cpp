/*
 * Checks the values the hub works out from several pieces of state at once: the notifications left
 * after removing those a shown conversation already covers, the menu bar label, and the per-app
 * settings with their list of known apps. Each test feeds phone data or setter calls into the hub
 * and compares the derived result, and the settings test also looks at the commands sent. Thread,
 * contact and notification data meet by name or phone number, so the literals below are chosen to
 * match or miss each other on purpose.
 */
#include "HubFixture.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;
using nimbrel::testing::HubFixture;
using nimbrel::testing::phoneStatus;
using nimbrel::testing::thread;

namespace {

// The app name is fixed, so only the title and the unread flag decide how these notifications are
// treated.
PhoneNotification titled(const QString& id, const QString& title, bool unread = true)
{
    PhoneNotification n;
    n.id = id;
    n.appName = QStringLiteral("Messages");
    n.title = title;
    n.isUnread = unread;
    return n;
}

QStringList ids(const QList<PhoneNotification>& notifications)
{
    QStringList result;
    for (const PhoneNotification& n : notifications)
        result.append(n.id);
    return result;
}

} // namespace

TEST(DerivedValues, NotificationsOfAShownConversationAreNotListedTwice)
{
    HubFixture f;
    ConnectionService& hub = f.make();
    f.pair();
    // The name is in capitals and the number has a plus sign, while the thread and the
    // notifications below write them differently. Matching has to bridge both differences.
    Contact mom {u"u1"_s, 0, u"MOM"_s, {u"+15550001"_s}, std::nullopt};
    f.apply(device_event::ContactsUpdated {ContactDirectory({mom})});
    // Thread 1 is a stored contact's, so it shows; thread 2's sender is unknown,
    // so it is only among all threads and hides nothing.
    f.apply(device_event::MessagesUpdated {{thread(u"1"_s, {u"15550001"_s}), thread(u"2"_s, {u"+15558888"_s})}});
    ASSERT_EQ(f.state().threads.peek().size(), 1);
    // "a" goes because "mom" equals the contact's name apart from case, and "d" because its title
    // is the number of thread 1. "b" has no title to match, "c" matches nobody, and "e" belongs to
    // thread 2, which is not shown, so these three stay.
    f.apply(device_event::NotificationsUpdated {{
        titled(u"a"_s, u"mom"_s),
        titled(u"b"_s, {}),
        titled(u"c"_s, u"Dentist"_s),
        titled(u"d"_s, u"15550001"_s),
        titled(u"e"_s, u"+15558888"_s),
    }});
    EXPECT_EQ(ids(hub.visibleNotifications()), (QStringList {u"b"_s, u"c"_s, u"e"_s}));
}

TEST(DerivedValues, TheMenuBarLabelCountsVisibleUnreadAndRingsOnlyWhenReachable)
{
    HubFixture f;
    f.demo = true;
    ConnectionService& hub = f.make();
    EXPECT_EQ(hub.menuBarLabel(MenuBarIconStyle::antenna),
              MenuBarPresentation::label(false, false, std::nullopt, 0, false, MenuBarIconStyle::antenna));
    f.pair();
    // The last argument marks a thread as unread: threads 1 and 2 are, thread 3 is not, which
    // gives two towards the badge.
    f.apply(device_event::MessagesUpdated {{thread(QStringLiteral("1"), {QStringLiteral("+15550100")}, true), thread(QStringLiteral("2"), {QStringLiteral("+15550111")}, true),
                                            thread(QStringLiteral("3"), {QStringLiteral("+15550122")})}});
    // "a" carries the number of thread 1 and is hidden, and "d" is already read. That leaves "b"
    // and "c", so the label counts 2 notifications + 2 conversations = 4.
    f.apply(device_event::NotificationsUpdated {{titled(QStringLiteral("a"), QStringLiteral("+15550100")),
                                                 titled(QStringLiteral("b"), QStringLiteral("Bank")),
                                                 titled(QStringLiteral("c"), QStringLiteral("Shop")),
                                                 titled(QStringLiteral("d"), QStringLiteral("Old"), false)}});
    CallEvent call;
    call.id = QStringLiteral("call");
    call.kind = CallEvent::Kind::ringing;
    f.apply(device_event::CallsUpdated {TelephonyState {call, {}}});
    const QString name = phoneStatus().name;
    EXPECT_EQ(hub.menuBarLabel(MenuBarIconStyle::dot),
              MenuBarPresentation::label(true, true, name, 4, true, MenuBarIconStyle::dot))
        << "two visible unread notifications and two unread conversations";
    // Losing the link does not clear the call or the unread data. The count stays at 4 and the
    // name stays, while the reachable and ringing arguments both turn false.
    f.apply(device_event::ReachabilityChanged {false});
    EXPECT_EQ(hub.menuBarLabel(MenuBarIconStyle::dot),
              MenuBarPresentation::label(true, false, name, 4, false, MenuBarIconStyle::dot))
        << "a call still listed on an unreachable phone does not ring";
}

TEST(DerivedValues, PerAppSettingsAreStoredSentWholeAndListedByName)
{
    HubFixture f;
    ConnectionService& hub = f.make();
    hub.setNotificationPolicy(NotificationAppPolicy::hideContent, QStringLiteral("Chat"));
    hub.setNotificationAlert(NotificationAlertMode::silent, QStringLiteral("bank"));
    hub.setNotificationPolicy(NotificationAppPolicy::off, QStringLiteral("Ads"));
    // Going back to the default takes the entry out of the policies, but the label "Ads" learned
    // from the call before remains. The list of known apps below relies on that.
    hub.setNotificationPolicy(NotificationAppPolicy::show, QStringLiteral("Ads"));
    f.settle();

    const QHash<QString, NotificationAppPolicy> policies {{QStringLiteral("chat"), NotificationAppPolicy::hideContent}};
    ASSERT_FALSE(f.transport.sentCommands.isEmpty());
    EXPECT_EQ(f.transport.sentCommands.last(), DeviceCommand(device_command::SetNotificationPolicies {policies}))
        << "the whole dictionary after the change, the default left out";
    // Only looked for among the commands, not expected last, because policy changes followed the
    // alert change.
    EXPECT_TRUE(f.transport.sentCommands.contains(DeviceCommand(device_command::SetNotificationAlerts {
        {{QStringLiteral("bank"), NotificationAlertMode::silent}}})));
    // Lookups normalise the name just as storing does, so " CHAT " finds the entry kept under
    // "chat".
    EXPECT_EQ(hub.notificationPolicy(QStringLiteral(" CHAT ")), NotificationAppPolicy::hideContent);

    using App = PhoneNotifications::KnownApp;

    // The list merges labels, policies and alerts by key and fills in the defaults show and
    // notify. A sort that minded case would give Ads, Chat, bank; the expected order is Ads, bank,
    // Chat.
    EXPECT_EQ(hub.knownNotificationApps(),
              (QList<App> {{QStringLiteral("ads"), QStringLiteral("Ads"), NotificationAppPolicy::show,
                            NotificationAlertMode::notify},
                           {QStringLiteral("bank"), QStringLiteral("bank"), NotificationAppPolicy::show,
                            NotificationAlertMode::silent},
                           {QStringLiteral("chat"), QStringLiteral("Chat"), NotificationAppPolicy::hideContent,
                            NotificationAlertMode::notify}}))
        << "an app with only a label stays listed; names sort without regard to case";

    // A fresh hub over the same settings reads them back.
    f.hub.reset();
    // The first hub is gone by now, so this policy can only have come from the settings file.
    ConnectionService& again = f.make();
    EXPECT_EQ(again.notificationPolicy(QStringLiteral("chat")), NotificationAppPolicy::hideContent);
}
