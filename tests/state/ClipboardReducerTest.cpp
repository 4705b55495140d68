#include "state/DeviceFeatureState.h"

#include "StateFixture.h"
#include "support/Ids.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace nimbrel::testing;

TEST(ClipboardReducer, ANewTextGoesToTheFrontNamedByItsTime)
{
    DeviceFeatureState state = freshState();
    const auto list = state.applyClipboard(QStringLiteral(" https://example.org "), 1777000000123, false, startOfTest);
    ASSERT_TRUE(list);
    const ClipboardItem& item = list->first();
    EXPECT_EQ(item.id, QStringLiteral("clip-1777000000123"));
    EXPECT_EQ(item.content, QStringLiteral(" https://example.org ")); // untrimmed
    EXPECT_EQ(item.kind, ClipboardKind::link);
    EXPECT_EQ(item.receivedAt, QDateTime::fromMSecsSinceEpoch(1777000000123, Qt::UTC));
    EXPECT_TRUE(item.isLivePush);

    // Without a timestamp the item is dated and named by when it is handled.
    const auto connected = state.applyClipboard(QStringLiteral("+1 (555) 010-0199"), std::nullopt, true, startOfTest);
    EXPECT_EQ(connected->first().id, QStringLiteral("clip-") + QString::number(startOfTest.toMSecsSinceEpoch()));
    EXPECT_EQ(connected->first().kind, ClipboardKind::phoneNumber);
    EXPECT_FALSE(connected->first().isLivePush);
    EXPECT_EQ(connected->size(), 2);
}

TEST(ClipboardReducer, OnlyTheNewestItemStopsARepeat)
{
    DeviceFeatureState state = freshState();
    EXPECT_EQ(state.applyClipboard(QString(), 1, false, startOfTest), std::nullopt);
    state.applyClipboard(QStringLiteral("one"), 1, false, startOfTest);
    state.applyClipboard(QStringLiteral("two"), 2, false, startOfTest);
    EXPECT_EQ(state.applyClipboard(QStringLiteral("two"), 3, false, startOfTest), std::nullopt);
    EXPECT_EQ(idsOf(*state.applyClipboard(QStringLiteral("one"), 4, false, startOfTest)),
              (QStringList {QStringLiteral("clip-4"), QStringLiteral("clip-2"), QStringLiteral("clip-1")}));
    // White space is content.
    EXPECT_TRUE(state.applyClipboard(QStringLiteral(" "), 5, false, startOfTest));
}

TEST(ClipboardReducer, KeepsTheNewestHundred)
{
    DeviceFeatureState state = freshState();
    for (int i = 0; i < 101; ++i)
        state.applyClipboard(QString::number(i), i, false, startOfTest);
    ASSERT_EQ(state.clipboardItems.size(), 100);
    EXPECT_EQ(state.clipboardItems.first().content, QStringLiteral("100"));
    EXPECT_EQ(state.clipboardItems.last().content, QStringLiteral("1"));
}
