/*
 * Follows phone notifications through DeviceFeatureState. applyNotification takes a body, applies
 * the app's policy, stores the result by id with an epoch stamp, and may leave a banner request in
 * pendingBanner. It returns the list to show, newest first, or std::nullopt when what is shown did
 * not change. Policies, local dismissals, media players, shade refreshes and icons act on the same
 * stored entries. An empty list and std::nullopt differ: the first says that the shade is now
 * empty.
 */
#include "state/DeviceFeatureState.h"

#include "StateFixture.h"
#include "support/Ids.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace nimbrel::testing;

namespace {

QStringList idsOfShade(const DeviceFeatureState& state)
{
    return idsOf(state.notificationList());
}

} // namespace

TEST(NotificationReducer, ANewNotificationIsStoredWithItsDefaultsAndRaisesABanner)
{
    DeviceFeatureState state = freshState();
    // The body names no app, title or text, so the stored fields show the defaults.
    NotificationBody body;
    body.id = QStringLiteral("0|chat|7");
    body.time = QStringLiteral("1777000000123");
    body.requestReplyId = QStringLiteral("reply-uuid");
    const auto list = state.applyNotification(body, startOfTest);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1);
    const PhoneNotification& stored = list->first();
    EXPECT_EQ(stored.appName, QStringLiteral("Notification"));
    EXPECT_EQ(stored.title, QStringLiteral("Notification")); // no title, no ticker: the app's name
    EXPECT_EQ(stored.body, QString());
    EXPECT_EQ(stored.appSymbol, QStringLiteral("bell.fill"));
    // The time arrives as text holding milliseconds since the epoch, and it takes precedence over
    // the moment of arrival.
    EXPECT_EQ(stored.receivedAt, QDateTime::fromMSecsSinceEpoch(1777000000123, Qt::UTC));
    EXPECT_TRUE(stored.isUnread);
    EXPECT_TRUE(stored.isClearable);
    EXPECT_EQ(stored.replyId, QStringLiteral("reply-uuid"));
    EXPECT_EQ(stored.iconHash, std::nullopt);

    ASSERT_TRUE(state.pendingBanner);
    EXPECT_EQ(*state.pendingBanner,
              (BannerRequest {stored.id, stored.appName, stored.title, QString(), false,
                              BannerRequest::Category::standard, true}));
}

TEST(NotificationReducer, TitleFallsBackToTickerAndAnUnusableTimeToTheStoredDateOrNow)
{
    DeviceFeatureState state = freshState();
    NotificationBody body = notificationBody("n");
    body.title = QString();
    body.ticker = QStringLiteral("Sam: Lunch?");
    body.time = QStringLiteral("soon");
    state.applyNotification(body, startOfTest);
    // The text "soon" is no number and no earlier copy is stored, so the moment of arrival is
    // used.
    EXPECT_EQ(state.notificationsById[body.id].receivedAt, startOfTest);
    EXPECT_EQ(state.notificationsById[body.id].title, QStringLiteral("Sam: Lunch?"));

    // Later copies without a strict decimal time keep the first copy's date.
    for (const char* time : {" 1777000000000", "1777000000000 ", "", "+-1"}) {
        body.time = QString::fromUtf8(time);
        // Each pass needs a different text, since an identical copy would answer std::nullopt and
        // fail the assertion below.
        body.text = QString::fromUtf8(time) + u'!';
        // The copy arrives 60 seconds later, so taking the arrival time in place of the stored
        // date would be noticed.
        ASSERT_TRUE(state.applyNotification(body, startOfTest.addSecs(60))) << time;
        EXPECT_EQ(state.notificationsById[body.id].receivedAt, startOfTest) << time;
    }
}

TEST(NotificationReducer, AnIdenticalCopyAnswersNothingAndAChangedOneIsNewsAgain)
{
    DeviceFeatureState state = freshState();
    const NotificationBody body = notificationBody("n");
    ASSERT_TRUE(state.applyNotification(body, startOfTest));
    ASSERT_TRUE(state.pendingBanner);

    EXPECT_EQ(state.applyNotification(body, startOfTest), std::nullopt);
    // The banner left by the first copy is cleared as well. pendingBanner speaks for the latest
    // call, so it has to be read before the next notification is applied.
    EXPECT_EQ(state.pendingBanner, std::nullopt);

    NotificationBody changed = body;
    changed.text = QStringLiteral("Lunch at one?");
    ASSERT_TRUE(state.applyNotification(changed, startOfTest));
    EXPECT_EQ(state.pendingBanner->body, QStringLiteral("Lunch at one?"));
}

TEST(NotificationReducer, SomeNotificationsAreStoredButNeverBannered)
{
    // Each case changes the state or the body before a single applyNotification call; the reason
    // is printed when a check fails.
    struct Case {
        const char* why;
        std::function<void(DeviceFeatureState&, NotificationBody&)> arrange;
    };
    const Case cases[] = {
        // A refresh answer that arrives after its window: an old notification, not news.
        {"silent", [](DeviceFeatureState&, NotificationBody& body) { body.silent = true; }},
        {"alert mode", [](DeviceFeatureState& state, NotificationBody&) {
             // Alert modes are looked up by the trimmed, lower-cased app name, so the key "chat"
             // covers the " Chat\n" used below.
             state.notificationAlerts.insert(QStringLiteral("chat"), NotificationAlertMode::silent);
         }},
    };
    for (const Case& c : cases) {
        DeviceFeatureState state = freshState();
        NotificationBody body = notificationBody("n", " Chat\n");
        c.arrange(state, body);
        const auto list = state.applyNotification(body, startOfTest);
        ASSERT_TRUE(list) << c.why;
        // Silencing affects the banner alone; the notification is still stored and listed.
        EXPECT_EQ(list->size(), 1) << c.why;
        EXPECT_EQ(state.pendingBanner, std::nullopt) << c.why;
    }
}

// The refresh after every new link lists the shade, each answer marked
// silent; a notification posted meanwhile comes without the mark.
TEST(NotificationReducer, WhileTheShadeIsReconciledOnlySilentBodiesAreOld)
{
    DeviceFeatureState state = freshState();
    state.isReconcilingShade = true;
    NotificationBody listed = notificationBody("listed", "Chat");
    listed.silent = true;
    ASSERT_TRUE(state.applyNotification(listed, startOfTest));
    EXPECT_EQ(state.pendingBanner, std::nullopt);
    // The refresh is still running here, so the missing silent mark is what makes this
    // notification news.
    ASSERT_TRUE(state.applyNotification(notificationBody("new", "Chat"), startOfTest));
    ASSERT_TRUE(state.pendingBanner);
    EXPECT_EQ(state.pendingBanner->id, QStringLiteral("new"));
}

TEST(NotificationReducer, PoliciesApplyByTheTrimmedLowerCasedAppName)
{
    DeviceFeatureState state = freshState();
    state.applyNotificationPolicies({{QStringLiteral("chat"), NotificationAppPolicy::hideContent},
                                     {QStringLiteral("ads"), NotificationAppPolicy::off}});
    // Trimming and lower-casing turn this name into "chat", the key under which the policy was
    // given.
    NotificationBody body = notificationBody("n", "  CHAT ");
    body.requestReplyId = QStringLiteral("r");
    ASSERT_TRUE(state.applyNotification(body, startOfTest));
    const PhoneNotification& hidden = state.notificationsById[QStringLiteral("n")];
    EXPECT_TRUE(hidden.isContentHidden);
    // Title and text are blanked in the stored entry itself, so the hidden content is not kept
    // behind the flag.
    EXPECT_EQ(hidden.title, QString());
    EXPECT_EQ(hidden.body, QString());
    ASSERT_TRUE(state.pendingBanner);
    EXPECT_TRUE(state.pendingBanner->isContentHidden);
    EXPECT_EQ(state.pendingBanner->title, QString());
    // A reply id is not enough for a banner to offer a reply: hiding the content takes it away
    // although the body carries one.
    EXPECT_FALSE(state.pendingBanner->canReply);

    // With the policy off, the notification is turned away before it is stored, so there is no
    // list to answer.
    EXPECT_EQ(state.applyNotification(notificationBody("ad", "Ads"), startOfTest), std::nullopt);
    EXPECT_FALSE(state.notificationsById.contains(QStringLiteral("ad")));
}

TEST(NotificationReducer, ChangingPoliciesBlanksOrDropsWhatIsShown)
{
    DeviceFeatureState state = freshState();
    state.applyNotification(notificationBody("chat", "Chat"), startOfTest);
    state.applyNotification(notificationBody("mail", "Mail"), startOfTest);
    state.applyNotification(notificationBody("news", "News"), startOfTest);

    // Three entries take three paths: chat stays but is blanked, mail is removed along with its
    // epoch stamp, and news is untouched.
    const auto list = state.applyNotificationPolicies(
        {{QStringLiteral("chat"), NotificationAppPolicy::hideContent}, {QStringLiteral("mail"), NotificationAppPolicy::off}});
    ASSERT_TRUE(list);
    EXPECT_EQ(idsOf(*list), (QStringList {QStringLiteral("news"), QStringLiteral("chat")}));
    EXPECT_TRUE(state.notificationsById[QStringLiteral("chat")].isContentHidden);
    EXPECT_FALSE(state.notificationEpochById.contains(QStringLiteral("mail")));

    // Showing again restores nothing until the phone sends a new copy.
    EXPECT_EQ(state.applyNotificationPolicies({}), std::nullopt);
    EXPECT_TRUE(state.notificationsById[QStringLiteral("chat")].isContentHidden);
    ASSERT_TRUE(state.applyNotification(notificationBody("chat", "Chat"), startOfTest));
    EXPECT_EQ(state.notificationsById[QStringLiteral("chat")].body, QStringLiteral("Lunch?"));
}

TEST(NotificationReducer, DismissedIdsStayAwayUntilThePhoneCancelsThem)
{
    DeviceFeatureState state = freshState();
    state.applyNotification(notificationBody("n", "Chat", "Lunch at one?"), startOfTest);
    const auto list = state.suppressNotification(QStringLiteral("n"));
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isEmpty());
    // The id is already off the shade, so dismissing it again changes nothing.
    EXPECT_EQ(state.suppressNotification(QStringLiteral("n")), std::nullopt);

    // A later copy is not shown, but its text still counts against a duplicate text-message banner.
    const NotificationBody later = notificationBody("n", "Chat", "Sam: see you there");
    EXPECT_EQ(state.applyNotification(later, startOfTest), std::nullopt);
    BannerRequest sms;
    sms.body = QStringLiteral("see you there");
    // The notification text puts "Sam: " in front of the message, so the duplicate check cannot
    // rely on the two texts being equal. It is asked 5 seconds after the copy arrived.
    EXPECT_TRUE(state.isDuplicateBanner(sms, startOfTest.addSecs(5)));

    // A cancel for an id not shown answers nothing but ends its suppression.
    NotificationBody cancel;
    cancel.id = QStringLiteral("n");
    cancel.isCancel = true;
    EXPECT_EQ(state.applyNotification(cancel, startOfTest), std::nullopt);
    // The same body that was held back before the cancel is now accepted.
    EXPECT_TRUE(state.applyNotification(later, startOfTest));
    // This time the id is shown, so the cancel answers with the list left over, which is empty.
    EXPECT_TRUE(state.applyNotification(cancel, startOfTest)->isEmpty());
}

TEST(NotificationReducer, MediaPlayerNotificationsAreLeftToTheMediaView)
{
    DeviceFeatureState state = freshState();
    state.applyNotification(notificationBody("player", " spotify "), startOfTest);
    state.applyNotification(notificationBody("chat", "Chat"), startOfTest);
    // The player is added after both notifications are stored, so the existing one has to be
    // pruned. Once the player is known, a new notification under its name is refused on arrival,
    // as the last check shows.
    state.media.players.append(MediaPlayer {.name = QStringLiteral("Spotify")});
    EXPECT_EQ(idsOf(*state.pruneMediaPlayerNotifications()), QStringList {QStringLiteral("chat")});
    EXPECT_EQ(state.pruneMediaPlayerNotifications(), std::nullopt);
    EXPECT_EQ(state.applyNotification(notificationBody("player", "SPOTIFY"), startOfTest), std::nullopt);
}

TEST(NotificationReducer, AShadeRefreshDropsWhatThePhoneDidNotSendAgain)
{
    DeviceFeatureState state = freshState();
    // An entry is stamped with the reconcileEpoch in force when it was stored, which gives 0, 2
    // and 3 for the three below.
    state.applyNotification(notificationBody("unstamped"), startOfTest); // epoch 0
    state.reconcileEpoch = 2;
    state.applyNotification(notificationBody("two"), startOfTest);
    state.reconcileEpoch = 3;
    state.isReconcilingShade = true;
    state.applyNotification(notificationBody("three"), startOfTest);

    // An older refresh ending leaves the newer one running.
    EXPECT_EQ(idsOf(*state.finishShadeReconcile(2)), (QStringList {QStringLiteral("two"), QStringLiteral("three")}));
    EXPECT_TRUE(state.isReconcilingShade);
    EXPECT_EQ(idsOf(*state.finishShadeReconcile(3)), QStringList {QStringLiteral("three")});
    EXPECT_FALSE(state.isReconcilingShade);
    EXPECT_EQ(state.notificationEpochById.keys(), QList<QString> {QStringLiteral("three")});
    // All that remains carries stamp 3, so finishing the same refresh twice changes nothing.
    EXPECT_EQ(state.finishShadeReconcile(3), std::nullopt);
}

TEST(NotificationReducer, TheShadeKeepsTheNewestHundredNewestFirst)
{
    DeviceFeatureState state = freshState();
    for (int i = 0; i < 100; ++i) {
        // The padded numbers make the ids sort in the same order as the dates, which lie one
        // millisecond apart.
        NotificationBody body = notificationBody(qPrintable(QStringLiteral("n%1").arg(i, 3, 10, QLatin1Char('0'))));
        body.time = QString::number(1777000000000 + i);
        state.applyNotification(body, startOfTest);
    }
    // Two more share the oldest date: of the three, the id sorting first goes.
    for (const char* id : {"a", "z"}) {
        // Adding "a" makes 101 entries; it ties with n000 on the date and sorts first, so it is
        // itself dropped. Adding "z" ties with n000 again, and now n000 goes.
        NotificationBody body = notificationBody(id);
        body.time = QStringLiteral("1777000000000");
        state.applyNotification(body, startOfTest);
    }
    const QStringList ids = idsOfShade(state);
    EXPECT_EQ(ids.size(), 100);
    EXPECT_EQ(ids.first(), QStringLiteral("n099"));
    // After the trim, n099 down to n001 take 99 places and z takes the last, so the final three
    // begin at index 97.
    EXPECT_EQ(ids.mid(97), (QStringList {QStringLiteral("n002"), QStringLiteral("n001"), QStringLiteral("z")}));
    // Epoch stamps leave together with their notifications, otherwise the map would grow past the
    // shade's limit.
    EXPECT_FALSE(state.notificationEpochById.contains(QStringLiteral("a")));
    EXPECT_FALSE(state.notificationEpochById.contains(QStringLiteral("n000")));
}

TEST(NotificationReducer, IconsAttachByHashAndTheOldestOfTooManyIsEvicted)
{
    DeviceFeatureState state = freshState();
    const auto fileOf = [](int i) { return QUrl::fromLocalFile(QStringLiteral("/icons/%1.png").arg(i)); };
    NotificationBody body = notificationBody("n");
    body.payloadHash = QStringLiteral("h0");
    state.applyNotification(body, startOfTest);
    // The notification refers to its icon by hash, and the hash counts as missing until a file is
    // attached.
    EXPECT_TRUE(state.isNotificationIconMissing(QStringLiteral("h0")));

    const auto attached = state.attachNotificationIcon(QStringLiteral("h0"), fileOf(0));
    ASSERT_TRUE(attached.notifications);
    EXPECT_EQ(attached.notifications->first().iconFileURL, fileOf(0));
    EXPECT_EQ(attached.evictedFile, std::nullopt);
    EXPECT_FALSE(state.isNotificationIconMissing(QStringLiteral("h0")));
    // The same file again changes nothing; a notification arriving later finds its icon.
    EXPECT_EQ(state.attachNotificationIcon(QStringLiteral("h0"), fileOf(0)).notifications, std::nullopt);
    body.id = QStringLiteral("later");
    // The hash is already known, so this second notification gets the file as it is stored,
    // without another attach.
    EXPECT_EQ(state.applyNotification(body, startOfTest)->first().iconFileURL, fileOf(0));

    // With h0 already held, h1 to h255 bring the store to exactly 256, its limit, and nothing is
    // evicted yet.
    for (int i = 1; i < 256; ++i)
        EXPECT_EQ(state.attachNotificationIcon(QStringLiteral("h%1").arg(i), fileOf(i)).evictedFile, std::nullopt);
    // Storing h1 again makes it the newest, so h0 is still the oldest.
    state.attachNotificationIcon(QStringLiteral("h1"), fileOf(1));
    // The order is now h0, h2 to h255, then h1. Adding h256 pushes out h0 and leaves h2 at the
    // front.
    const auto evicting = state.attachNotificationIcon(QStringLiteral("h256"), fileOf(256));
    EXPECT_EQ(evicting.evictedFile, fileOf(0));
    ASSERT_TRUE(evicting.notifications);
    // Both notifications used h0, so their icon is cleared with the eviction; otherwise they would
    // keep pointing at the file handed back as evicted.
    for (const PhoneNotification& notification : *evicting.notifications)
        EXPECT_EQ(notification.iconFileURL, std::nullopt);
    EXPECT_EQ(state.notificationIconOrder.size(), 256);
    EXPECT_EQ(state.notificationIconOrder.first(), QStringLiteral("h2"));
    // An evicted hash counts as missing again, so its icon can be attached anew.
    EXPECT_TRUE(state.isNotificationIconMissing(QStringLiteral("h0")));
}
