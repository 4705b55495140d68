/*
 * Checks the notice in the notifications pane that says the desktop keeps banners off. The tests
 * set up the phone and the settings first, then make the pane with a given authorization and see
 * whether the notice is there, what it says and what its buttons do. The last test takes the
 * authorization from a real exchange over a private message bus instead of passing it in.
 */
#include "NotificationsFixture.h"

#include "hub/DesktopNotifier.h"
#include "platform/linux/FreedesktopBanners.h"
#include "ui/kit/ActionButton.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/TextLabel.h"
#include "ui/panes/BannersDeniedNudge.h"
#include "support/FakeNotificationServer.h"
#include "support/PrivateSessionBus.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace nimbrel::testing;
using namespace Qt::StringLiterals;
using Authorization = DesktopNotificationAuthorization;

namespace {

// Collects the texts of all labels in the notice. It needs a notice to look into, so the tests
// assert that there is one before calling it.
QStringList nudgeTexts(const BannersDeniedNudge* nudge)
{
    QStringList texts;
    for (const TextLabel* label : nudge->findChildren<TextLabel*>())
        texts.append(label->text());
    return texts;
}

} // namespace

TEST(BannersNudge, ShowsOnlyForAPairedPhoneWhoseBannersTheUserWantsAndTheDesktopKeepsOff)
{
    // The defaults describe a paired phone with banners wanted and nothing dismissed. A row that
    // gives only an authorization therefore shows that this value alone keeps the notice away.
    struct Case {
        Authorization authorization;
        bool paired = true;
        bool bannersWanted = true;
        bool dismissed = false;
        bool shows = false;
    };
    const Case cases[] = {
        {Authorization::denied, true, true, false, true},
        {Authorization::noStyle, true, true, false, true},
        {Authorization::denied, false, true, false, false},
        {Authorization::denied, true, false, false, false},
        {Authorization::noStyle, true, true, true, false},
        {Authorization::authorized}, {Authorization::unavailable}, {Authorization::notDetermined}, {Authorization::asking},
    };
    for (const Case& c : cases) {
        NotificationsFixture f;
        if (c.paired)
            f.pairReachable();
        // Both flags are stored before show(), so the pane finds them when it's made.
        f.settings.setFlag(NotificationsPane::bannersEnabledKey, c.bannersWanted);
        f.settings.setFlag(NotificationsPane::nudgeDismissedKey, c.dismissed);
        NotificationsPane& pane = f.show(c.authorization);
        // A pane without the notice may have no such widget at all, so the pointer is tested
        // first. Visibility is asked relative to the pane, which works without a window on the
        // screen.
        const bool shown = pane.nudge() && pane.nudge()->isVisibleTo(&pane);
        EXPECT_EQ(shown, c.shows) << int(c.authorization) << c.paired << c.bannersWanted << c.dismissed;
        // The pane's own answer has to agree with what can be seen in it.
        EXPECT_EQ(pane.showsBannerNudge(), c.shows);
    }
}

TEST(BannersNudge, SaysWhichWayTheBannersAreKeptOffAboveTheListOrTheEmptyState)
{
    NotificationsFixture f;
    f.pairReachable();
    NotificationsPane& denied = f.show(Authorization::denied);
    ASSERT_TRUE(denied.nudge());
    EXPECT_TRUE(nudgeTexts(denied.nudge()).contains(u"Banners are turned off"_s));
    // The argument picks the wording: false for banners turned off, true for banners set not to
    // show.
    EXPECT_TRUE(nudgeTexts(denied.nudge()).contains(BannersDeniedNudge::message(false)));
    EXPECT_TRUE(BannersDeniedNudge::message(false).contains(u"To turn them on, open the desktop's notification settings"_s));
    // The no-break space keeps the last two words on one line when the message wraps.
    EXPECT_TRUE(BannersDeniedNudge::message(false).endsWith(u"from\u00a0Nimbrel."_s));
    f.picture().save(paneScreenshotPath(u"notifications-nudge-denied-empty-light"_s));

    f.notifications({notificationOf(u"n1"_s)});
    // The pane is made again here with a notification in the list, so the earlier reference isn't
    // used from here on.
    NotificationsPane& noStyle = f.show(Authorization::noStyle, true);
    ASSERT_TRUE(noStyle.nudge());
    EXPECT_TRUE(nudgeTexts(noStyle.nudge()).contains(u"Banners are set not to show"_s));
    EXPECT_TRUE(nudgeTexts(noStyle.nudge()).contains(BannersDeniedNudge::message(true)));
    // The list may sit inside another widget, so its top is mapped to the pane before the two are
    // compared. The notice must end strictly above it.
    EXPECT_LT(noStyle.nudge()->geometry().bottom(), noStyle.list()->mapTo(&noStyle, QPoint(0, 0)).y());
    for (const QString& text : {BannersDeniedNudge::message(true), BannersDeniedNudge::message(false)})
        EXPECT_FALSE(text.contains(u"macOS"_s) || text.contains(u"Mac"_s) || text.contains(u"System Settings"_s));
    f.picture().save(paneScreenshotPath(u"notifications-nudge-nostyle-list-dark"_s));
}

TEST(BannersNudge, OpensTheDesktopsSettingsWhereItHasThemAndClosesForGood)
{
    for (const bool hasSettings : {true, false}) {
        NotificationsFixture f;
        f.pairReachable();
        f.shell.hasNotificationSettings = hasSettings;
        NotificationsPane& pane = f.show(Authorization::denied);
        ASSERT_TRUE(pane.nudge());
        ActionButton* open = pane.nudge()->settingsButton();
        // Where the desktop has no settings to open, the button is left out rather than shown
        // without effect.
        EXPECT_EQ(open != nullptr, hasSettings);
        if (open) {
            QTest::mouseClick(open, Qt::LeftButton, {}, open->rect().center());
            EXPECT_EQ(f.shell.notificationSettingsOpened, 1);
        }
        IconButton* dismiss = pane.nudge()->dismissButton();
        QTest::mouseClick(dismiss, Qt::LeftButton, {}, dismiss->rect().center());
        // Lets the click's effects finish before the notice is checked to be gone.
        f.settle();
        EXPECT_FALSE(pane.nudge());
        // The stored flag is what keeps the notice away from the next pane, which knows nothing of
        // the click.
        EXPECT_EQ(f.settings.flag(NotificationsPane::nudgeDismissedKey), true);
        // Made again, as when the section is shown again or after a relaunch.
        EXPECT_FALSE(f.show(Authorization::denied).nudge());
    }
}

// On this desktop the hub knows only whether a notification server runs:
// with one or without, the notice stays away.
TEST(BannersNudge, NoNoticeShowsWithOrWithoutANotificationServerOnTheBus)
{
    for (const bool serverRuns : {true, false}) {
        // A bus of its own for each pass keeps the desktop's real notification server out of the
        // result.
        PrivateSessionBus bus;
        ASSERT_TRUE(bus.busRunning());
        FakeNotificationServer server(bus.address(), {u"body"_s, u"actions"_s});
        // The server object exists in both passes but joins the bus only in the first.
        if (serverRuns) {
            ASSERT_TRUE(server.start());
        }
        const QString client = u"nimbrel-nudge-client"_s;
        {
            FreedesktopBanners banners(QDBusConnection::connectToBus(bus.address(), client), u"Nimbrel"_s,
                                       u"com.tolvane.Nimbrel"_s);
            NotificationsFixture f;
            DesktopNotifier notifier(banners, f.settings);
            // Set before make(), so the hub is built with this notifier.
            f.notifier = &notifier;
            f.make().activate();
            f.pairReachable();
            const Authorization expected = serverRuns ? Authorization::authorized : Authorization::unavailable;
            // The answer comes over the bus and may take a moment, so the hub is asked again until
            // it matches, for at most 5 seconds.
            EXPECT_TRUE(spinUntil([&] { return f.hub->refreshNotificationAuthorization() == expected; },
                                  std::chrono::seconds(5)));
            NotificationsPane& pane = f.show();
            EXPECT_FALSE(pane.nudge());
            // The notifier is declared after the fixture and so is destroyed before it. The pane
            // and then the hub are let go here, while the notifier they depend on still exists.
            f.pane.reset();
            f.hub.reset();
        }
        // Qt keeps connections by name. Without this the second pass would get the old connection
        // back instead of one to its new bus. It comes after the block, once the banners that used
        // the connection are gone.
        QDBusConnection::disconnectFromBus(client);
    }
}
