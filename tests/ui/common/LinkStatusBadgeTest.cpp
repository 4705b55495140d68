/*
 * Checks the badge that names the link's state and, while the link is down, adds how long ago the
 * phone was last heard. The fixture feeds it two observables and a hand-driven clock, so a test
 * sets values, lets events run and reads the label, suffix and pending timers. Counting timers
 * shows that the badge stops waking the program when there is no age to keep fresh.
 */
#include "ui/common/LinkStatusBadge.h"
#include "support/ManualClock.h"
#include "support/ThemeFixture.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

struct BadgeFixture {
    nimbrel::testing::ThemeFixture look;
    nimbrel::testing::ManualClock clock;
    Observable<LinkState> state {LinkState::connected};
    Observable<std::optional<QDateTime>> heard;
    QWidget window;
    // The window owns the badge. Being declared after the theme, clock and observables, the window
    // is destroyed before them and takes the badge along while they still exist.
    LinkStatusBadge* badge = new LinkStatusBadge {look.theme, clock,
                                                  {[this] { return state.get(); }, [this] { return heard.get(); }}, &window};

    // Shown from the start, because a hidden badge runs no timer.
    BadgeFixture() { window.show(); }
    void settle() { QCoreApplication::processEvents(); }
};

} // namespace

TEST(LinkStatusBadge, TheAgeReadsInWholeMinutesHoursAndDaysAndTheFutureIsNow)
{
    const QDateTime now = QDateTime(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);
    // Ages are cut down to whole units: 59 seconds is still now, 90 minutes is 1h, and 1439
    // minutes is 23h, one minute short of a day. The negative case is a time one hour ahead.
    const std::pair<qint64, const char*> cases[] = {
        {59, "now"}, {60, "1m ago"}, {90 * 60, "1h ago"}, {1439 * 60, "23h ago"}, {1440 * 60, "1d ago"},
        {-3600, "now"}, {0, "now"}};
    for (const auto& [secondsAgo, age] : cases)
        EXPECT_EQ(LinkStatusBadge::suffixText(now.addSecs(-secondsAgo), now),
                  u"\u00b7 last heard "_s + QString::fromLatin1(age))
            << secondsAgo;
}

TEST(LinkStatusBadge, TheSuffixAndItsTimerLiveOnlyWhileTheLinkIsDownAndAHeardTimeIsKnown)
{
    BadgeFixture f;
    // The heard time is known here, so it is the connected state that keeps the suffix and timer
    // away.
    f.heard.set(f.clock.now());
    f.settle();
    EXPECT_EQ(f.badge->label(), u"Connected"_s);
    EXPECT_TRUE(f.badge->suffix().isEmpty());
    EXPECT_EQ(f.clock.pendingTimers(), 0);

    // The reverse case: the link is down but no heard time is known.
    f.state.set(LinkState::reconnecting);
    f.heard.set(std::nullopt);
    f.settle();
    EXPECT_EQ(f.badge->label(), u"Reconnecting\u2026"_s);
    EXPECT_TRUE(f.badge->suffix().isEmpty());
    EXPECT_EQ(f.clock.pendingTimers(), 0);

    f.heard.set(f.clock.now());
    f.settle();
    EXPECT_EQ(f.badge->suffix(), u"\u00b7 last heard now"_s);
    EXPECT_TRUE(f.badge->isRefreshing());
    EXPECT_EQ(f.clock.pendingTimers(), 1);

    f.state.set(LinkState::connected);
    f.settle();
    EXPECT_FALSE(f.badge->isRefreshing());
    EXPECT_EQ(f.clock.pendingTimers(), 0);
}

TEST(LinkStatusBadge, TheAgeMovesOnTheClockWithoutAnyNewInput)
{
    BadgeFixture f;
    f.state.set(LinkState::offline);
    f.heard.set(f.clock.now());
    f.settle();
    EXPECT_EQ(f.badge->label(), u"Offline"_s);
    EXPECT_EQ(f.badge->suffix(), u"\u00b7 last heard now"_s);
    f.clock.advance(30s);
    EXPECT_EQ(f.badge->suffix(), u"\u00b7 last heard now"_s);
    // The two halves add up to 60 seconds, where the text first changes. The 89 minutes after that
    // make 90, which reads as 1h.
    f.clock.advance(30s);
    EXPECT_EQ(f.badge->suffix(), u"\u00b7 last heard 1m ago"_s);
    f.clock.advance(std::chrono::minutes(89));
    EXPECT_EQ(f.badge->suffix(), u"\u00b7 last heard 1h ago"_s);
    // One timer is left after all the refreshes, so they do not pile up.
    EXPECT_EQ(f.clock.pendingTimers(), 1);
}

// With the window closed, or another section shown, an offline badge wakes
// nothing; shown again, it reads the age afresh.
TEST(LinkStatusBadge, NoTimerRunsWhileItIsHidden)
{
    BadgeFixture f;
    f.state.set(LinkState::offline);
    f.heard.set(f.clock.now());
    f.settle();
    ASSERT_TRUE(f.badge->isRefreshing());

    // The timer is checked without settling first, so hiding has to stop it at once.
    f.window.hide();
    EXPECT_FALSE(f.badge->isRefreshing());
    EXPECT_EQ(f.clock.pendingTimers(), 0);
    f.clock.advance(std::chrono::minutes(5));
    f.window.show();
    EXPECT_EQ(f.badge->suffix(), u"\u00b7 last heard 5m ago"_s);
    EXPECT_TRUE(f.badge->isRefreshing());

    // The window stays open here: hiding the badge alone must stop the timer too.
    f.badge->hide();
    EXPECT_EQ(f.clock.pendingTimers(), 0);
}
