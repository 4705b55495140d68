#include "model/LinkState.h"

#include <gtest/gtest.h>

using nimbrel::LinkState;

TEST(LinkState, ReconnectingLastsJustUnder236Seconds)
{
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
    EXPECT_EQ(nimbrel::linkState(true, std::nullopt, now), LinkState::connected);
    EXPECT_EQ(nimbrel::linkState(true, now.addSecs(-1000), now), LinkState::connected);
    EXPECT_EQ(nimbrel::linkState(false, now.addSecs(-235), now), LinkState::reconnecting);
    EXPECT_EQ(nimbrel::linkState(false, now.addSecs(-236), now), LinkState::offline);
    EXPECT_EQ(nimbrel::linkState(false, std::nullopt, now), LinkState::offline);
}
