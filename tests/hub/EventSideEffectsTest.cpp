/*
 * Feeds device events to a hub and checks what reaches the desktop: banners posted and withdrawn,
 * text written to the clipboard, links opened. SideEffects wires recording collaborators into the
 * fixture, makes the hub and pairs a phone. Events then go straight to the hub's handler through
 * apply(), so a test can read the recorders on the next line without waiting. What is recorded
 * piles up over a test unless it is cleared, so counts and indexes include the earlier steps.
 */
#include "HubFixture.h"
#include "RecordingDesktop.h"

#include "hub/DesktopNotifier.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace nimbrel;
using namespace std::chrono_literals;
using nimbrel::testing::phoneStatus;

namespace {

// A paired hub whose banners, clipboard and link opener record what they get.
struct SideEffects {
    nimbrel::testing::HubFixture hub;
    nimbrel::testing::RecordingBanners banners;
    nimbrel::testing::RecordingClipboard clipboard;
    nimbrel::testing::RecordingOpener opener;
    // Has to stay below hub and banners: members are built in declaration order, and this one is
    // built from both.
    DesktopNotifier notifier {banners, hub.settings};

    explicit SideEffects(bool paired = true)
    {
        // The pointers must be set before make(), which hands their current values to the hub; one
        // set later would not reach it.
        hub.notifier = &notifier;
        hub.clipboard = &clipboard;
        hub.urlOpener = &opener;
        hub.make();
        if (paired)
            hub.pair();
    }
    void battery(int percent, bool charging = false)
    {
        DeviceStatus status = phoneStatus();
        status.batteryPercent = percent;
        status.isCharging = charging;
        hub.apply(device_event::StatusUpdated {status});
    }
    QList<QString> bodies() const
    {
        QList<QString> result;
        for (const DesktopBanner& banner : banners.posted)
            result.append(banner.body);
        return result;
    }
};

} // namespace

TEST(EventSideEffects, OneBatteryBannerPerDischarge)
{
    SideEffects f;
    // 30 and 20 post nothing, 15 posts, and 14 and 10 belong to the same discharge. The body
    // checked below names 15, which tells which reading raised the banner.
    for (int percent : {30, 20, 15, 14, 10})
        f.battery(percent);
    ASSERT_EQ(f.banners.posted.size(), 1);
    EXPECT_EQ(f.banners.posted[0].id, QStringLiteral("nimbrel.battery.low"));
    EXPECT_EQ(f.banners.posted[0].title, QStringLiteral("Battery low"));
    EXPECT_EQ(f.banners.posted[0].subtitle, QStringLiteral("Pixel"));
    EXPECT_EQ(f.banners.posted[0].body, QStringLiteral("15% remaining - plug in your phone."));

    // Going up to 20 is not enough to arm the alert again, going up to 26 is, so the limit lies
    // above 20 and no higher than 26.
    f.battery(20);
    f.battery(14);
    EXPECT_EQ(f.banners.posted.size(), 1) << "20 does not re-arm";
    f.battery(26);
    f.battery(14);
    EXPECT_EQ(f.bodies().last(), QStringLiteral("14% remaining - plug in your phone."));

    // Here the level never rises: the charging report alone arms the alert, and the next 10 on
    // battery posts the third banner. The 0 after it finds the alert used up.
    f.battery(10, true);
    f.battery(10);
    EXPECT_EQ(f.banners.posted.size(), 3) << "charging re-arms";
    f.battery(0);
    EXPECT_EQ(f.banners.posted.size(), 3);
}

TEST(EventSideEffects, SwitchedOffBatteryAlertsLeaveTheMonitorArmed)
{
    SideEffects f;
    f.hub.settings.setFlag(BatteryAlertMonitor::alertsEnabledKey, false);
    // This reading must not use up the alert while the flag is off, or the same 12 would stay
    // silent once the flag is on.
    f.battery(12);
    EXPECT_TRUE(f.banners.posted.isEmpty());
    f.hub.settings.setFlag(BatteryAlertMonitor::alertsEnabledKey, true);
    f.battery(12);
    EXPECT_EQ(f.banners.posted.size(), 1);
}

TEST(EventSideEffects, SharedLinksOpenOrAreCopiedAndEachShareHasItsOwnBanner)
{
    SideEffects f;
    f.hub.apply(device_event::ShareReceived {incoming_inline_share::Link {QUrl(QStringLiteral("https://example.org/a"))}});
    ASSERT_EQ(f.opener.opened.size(), 1);
    ASSERT_EQ(f.banners.posted.size(), 1);
    EXPECT_EQ(f.banners.posted[0].title, QStringLiteral("Link opened"));
    EXPECT_EQ(f.banners.posted[0].body, QStringLiteral("example.org opened in your browser."));
    EXPECT_EQ(f.banners.posted[0].subtitle, QStringLiteral("Pixel"));
    const QRegularExpression shareId(QStringLiteral("^nimbrel\\.share\\.[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$"));
    EXPECT_TRUE(shareId.match(f.banners.posted[0].id).hasMatch()) << f.banners.posted[0].id.toStdString();

    // With the opener refusing, the web link falls back to the clipboard and its banner says so.
    // The geo link comes as OtherLink and ends up there too.
    f.opener.refuses = true;
    f.hub.apply(device_event::ShareReceived {incoming_inline_share::Link {QUrl(QStringLiteral("https://example.org/b"))}});
    f.hub.apply(device_event::ShareReceived {incoming_inline_share::OtherLink {QStringLiteral("geo:1,2")}});
    f.hub.apply(device_event::ShareReceived {incoming_inline_share::Text {QStringLiteral("note")}});
    EXPECT_EQ(f.clipboard.written,
              (QList<QString> {QStringLiteral("https://example.org/b"), QStringLiteral("geo:1,2"), QStringLiteral("note")}));
    ASSERT_EQ(f.banners.posted.size(), 4);
    EXPECT_EQ(f.banners.posted[1].title, QStringLiteral("Link copied"));
    EXPECT_EQ(f.banners.posted[2].title, QStringLiteral("Link copied"));
    EXPECT_EQ(f.banners.posted[3].title, QStringLiteral("Text copied"));
    EXPECT_NE(f.banners.posted[1].id, f.banners.posted[2].id);

    f.clipboard.refuses = true;
    f.hub.apply(device_event::ShareReceived {incoming_inline_share::Text {QStringLiteral("lost")}});
    EXPECT_EQ(f.banners.posted.size(), 4) << "nothing copied, nothing announced";
}

TEST(EventSideEffects, ThePhonesClipboardIsCopiedOnceOnlyWhenFreshPushedAndAllowed)
{
    SideEffects f;
    // One string serves as both id and text, so the same word can be looked for in the clipboard
    // and among the judged ids. The manual clock stands still during the test, which keeps
    // secondsAgo exact.
    const auto clip = [&](const char* id, int secondsAgo, bool livePush = true) {
        return ClipboardItem {QString::fromUtf8(id), QString::fromUtf8(id), {}, f.hub.clock.now().addSecs(-secondsAgo),
                              livePush};
    };
    const auto phoneCopies = [&](QList<ClipboardItem> items) { f.hub.apply(device_event::ClipboardUpdated {items}); };

    phoneCopies({clip("off", 1)});
    f.hub.settings.setFlag(EventSideEffects::autoCopyKey, true);
    phoneCopies({clip("off", 1)});
    EXPECT_TRUE(f.clipboard.written.isEmpty()) << "judged while copying was off";

    // "fresh" stands first in the list although its time is older than that of "off", and it is
    // the one copied.
    phoneCopies({clip("fresh", 5), clip("off", 1)});
    phoneCopies({clip("fresh", 5), clip("off", 1)});
    EXPECT_EQ(f.clipboard.written, QList<QString> {QStringLiteral("fresh")}) << "copied once";
    EXPECT_EQ(f.hub.state().lastAutoCopiedClipboardId.peek(), QStringLiteral("fresh"));

    // "stale" is 20 seconds old where 5 was accepted; "listed" is new but was not pushed live. The
    // latter is recorded as judged without being copied, and the empty list leaves that record
    // alone.
    phoneCopies({clip("stale", 20)});
    phoneCopies({clip("listed", 0, false)});
    phoneCopies({});
    EXPECT_EQ(f.hub.state().lastClipboardIdJudgedForAutoCopy.peek(), QStringLiteral("listed"));
    EXPECT_EQ(f.clipboard.written, QList<QString> {QStringLiteral("fresh")}) << "too old, not pushed, or judged before";
}

// Answered, cancelled or missed, a call's "Incoming call" banner goes; the
// missed call's own banner is another.
TEST(EventSideEffects, TheIncomingCallBannerGoesOnceTheCallEnds)
{
    SideEffects f;
    const CallEvent ringing {.id = QStringLiteral("call-current"), .kind = CallEvent::Kind::ringing,
                             .phoneNumber = QStringLiteral("+15550100")};
    CallEvent missed = ringing;
    missed.id = QStringLiteral("call-missed-1");
    missed.kind = CallEvent::Kind::missed;
    // Two ways to end: no current call at all, or no current call beside a missed one. In the
    // second, nothing may be withdrawn for "call-missed-1".
    const QList<TelephonyState> ends {TelephonyState {std::nullopt, {}}, TelephonyState {std::nullopt, {missed}}};
    for (const TelephonyState& ended : ends) {
        // Both rounds share one recorder, so without this the second round would compare against
        // two withdrawals.
        f.banners.withdrawn.clear();
        f.hub.apply(device_event::CallsUpdated {TelephonyState {ringing, {}}});
        f.hub.apply(device_event::CallsUpdated {TelephonyState {ringing, {}}});
        EXPECT_TRUE(f.banners.withdrawn.isEmpty()) << "still ringing";
        f.hub.apply(device_event::CallsUpdated {ended});
        EXPECT_EQ(f.banners.withdrawn, QList<QString> {QStringLiteral("call-current")});
    }
}
