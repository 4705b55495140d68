#include "support/ManualClock.h"
#include "network/ContactPacer.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace std::chrono_literals;

namespace {
const QHostAddress phone(QStringLiteral("10.0.0.5"));
const QHostAddress subnet(QStringLiteral("10.0.0.1"));
} // namespace

TEST(ContactPacer, SpacesEveryContactThatReachesOneAddress)
{
    nimbrel::testing::ManualClock clock;
    ContactPacer pacer(clock);
    EXPECT_EQ(pacer.reserveBroadcast(subnet, 24), 0ns);
    // The broadcast reached the phone: a dial now would meet silence.
    EXPECT_EQ(pacer.reserveDial(phone), ContactPacer::spacing);
    EXPECT_EQ(pacer.reserveDial(phone), 2 * ContactPacer::spacing);
    // A phone on another subnet was not reached.
    EXPECT_EQ(pacer.reserveDial(QHostAddress(QStringLiteral("10.0.1.5"))), 0ns);
    // The next broadcast comes after the last dial to an address it reaches.
    EXPECT_EQ(pacer.reserveBroadcast(subnet, 24), 3 * ContactPacer::spacing);

    clock.advance(10s);
    EXPECT_EQ(pacer.reserveDial(phone), 0ns);
    clock.advance(500ms);
    EXPECT_EQ(pacer.reserveBroadcast(subnet, 24), ContactPacer::spacing - 500ms);
}

TEST(ContactPacer, ABroadcastWithdrawnHoldsNothingBack)
{
    nimbrel::testing::ManualClock clock;
    ContactPacer pacer(clock);
    EXPECT_EQ(pacer.reserveBroadcast(subnet, 24), 0ns);
    EXPECT_EQ(pacer.reserveBroadcast(subnet, 24), ContactPacer::spacing);
    pacer.withdrawPendingBroadcasts();
    // Only the one already sent still counts.
    EXPECT_EQ(pacer.reserveDial(phone), ContactPacer::spacing);
    EXPECT_EQ(pacer.reserveDial(phone), 2 * ContactPacer::spacing);
}
