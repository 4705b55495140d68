/*
 * Checks the state derived from a connected flag, an optional earlier time and now: when connected
 * the time does not matter, otherwise 235.9 s still reads as reconnecting and 236 s as offline.
 */
#include "model/LinkState.h"

#include <gtest/gtest.h>

using nimbrel::LinkState;
using namespace std::chrono_literals;

TEST(LinkState, ReconnectingLastsJustUnder236Seconds)
{
    const std::chrono::nanoseconds now = 10h;
    EXPECT_EQ(nimbrel::linkState(true, std::nullopt, now), LinkState::connected);
    EXPECT_EQ(nimbrel::linkState(true, now - 1000s, now), LinkState::connected);
    EXPECT_EQ(nimbrel::linkState(false, now - 235900ms, now), LinkState::reconnecting);
    EXPECT_EQ(nimbrel::linkState(false, now - 236s, now), LinkState::offline);
    EXPECT_EQ(nimbrel::linkState(false, std::nullopt, now), LinkState::offline);
}
