/*
 * Checks the app's sections: their raw texts, their order in the sidebar, and their titles and
 * symbols. No fixture is needed, as the tests only call free functions and compare the results.
 * The order test ties three of these functions together, since the flat order, the key numbers and
 * the titled groups must all tell the same sequence.
 */
#include "model/AppSection.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace nimbrel;
using namespace Qt::StringLiterals;

TEST(AppSection, RawTextsRoundTripExactly)
{
    for (AppSection section : allAppSections)
        EXPECT_EQ(fromRawText<AppSection>(rawText(section)), section);
    // Raw texts match case-sensitively, and an empty text gives no section rather than a default
    // one.
    EXPECT_EQ(fromRawText<AppSection>(u"messages"), AppSection::messages);
    EXPECT_FALSE(fromRawText<AppSection>(u"Messages"));
    EXPECT_FALSE(fromRawText<AppSection>(u""));
    EXPECT_EQ(rawText(AppSection::photos), u"photos"_s);
}

TEST(AppSection, SidebarOrderGivesTheCommandKeys)
{
    const auto order = sidebarOrderedSections();
    ASSERT_EQ(order.size(), 8u);
    EXPECT_EQ(std::count(order.begin(), order.end(), AppSection::pairing), 0);
    // Keys count positions from 1, so the eight sections run from notifications at 1 to contacts
    // at 8.
    EXPECT_EQ(appSectionCommandKey(AppSection::photos), 4);
    EXPECT_EQ(appSectionCommandKey(AppSection::media), 5);
    EXPECT_EQ(appSectionCommandKey(AppSection::notifications), 1);
    EXPECT_EQ(appSectionCommandKey(AppSection::contacts), 8);
    EXPECT_FALSE(appSectionCommandKey(AppSection::pairing));

    const auto groups = appSectionGroups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].title, u"Communication"_s);
    EXPECT_EQ(groups[1].title, u"Sync & Transfer"_s);
    // A section moved or added in only one of the two lists makes this comparison fail.
    std::vector<AppSection> joined(groups[0].sections.begin(), groups[0].sections.end());
    joined.insert(joined.end(), groups[1].sections.begin(), groups[1].sections.end());
    EXPECT_TRUE(std::equal(joined.begin(), joined.end(), order.begin(), order.end()));
}

TEST(AppSection, TitlesAndSymbolsCoverEveryCase)
{
    EXPECT_EQ(appSectionTitle(AppSection::pairing), u"Pairing"_s);
    EXPECT_EQ(appSectionSymbol(AppSection::photos), u"photo.on.rectangle.fill"_s);
    for (AppSection section : allAppSections) {
        EXPECT_FALSE(appSectionTitle(section).isEmpty());
        EXPECT_FALSE(appSectionSymbol(section).isEmpty());
    }
}
