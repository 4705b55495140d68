/*
 * Drives Relaunch with a hand-moved clock and counting callbacks, so a deadline passes without
 * real waiting and each outcome, quitting or staying with a message, shows as a number.
 */
#include "app/Relaunch.h"

#include "support/ManualClock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace nimbrel {
namespace {

struct RelaunchFixture {
    nimbrel::testing::ManualClock clock;
    bool starts = true;
    int started = 0;
    int quits = 0;
    int told = 0;
    // Declared last, since it takes the clock declared above; the callbacks hold this, so a
    // fixture must not be copied. The comma counts the attempt, then returns starts.
    Relaunch relaunch {clock, Relaunch::Actions {
                                  .startNewInstance = [this] { return ++started, starts; },
                                  .quit = [this] { ++quits; },
                                  .tellNotRestarted = [this] { ++told; },
                              }};
};

TEST(Relaunch, QuitsOnlyOnceTheNewInstanceHasTakenTheName)
{
    RelaunchFixture r;
    r.relaunch.start();
    r.clock.advance(5s);
    EXPECT_EQ(r.quits, 0) << "started, not yet arrived";
    r.relaunch.start(); // a second request while waiting starts nothing more
    EXPECT_EQ(r.started, 1);
    r.relaunch.nameLost();
    EXPECT_EQ(r.quits, 1);
    // The whole deadline passes after the name is lost: an arrival must also end the wait.
    r.clock.advance(Relaunch::arrivalDeadline);
    EXPECT_EQ(r.told, 0);
}

TEST(Relaunch, StaysAndSaysSoWhenTheNewInstanceNeverArrivesOrCannotStart)
{
    RelaunchFixture r;
    r.relaunch.start();
    r.clock.advance(Relaunch::arrivalDeadline);
    EXPECT_EQ(r.quits, 0);
    EXPECT_EQ(r.told, 1);
    EXPECT_FALSE(r.relaunch.isWaiting());

    r.starts = false;
    r.relaunch.start();
    // The count goes from 1 to 2 without moving the clock: a failed start is told at once.
    EXPECT_EQ(r.told, 2);
    EXPECT_EQ(r.quits, 0);
    EXPECT_FALSE(r.relaunch.isWaiting());
}

} // namespace
} // namespace nimbrel
