/*
 * Checks how an age becomes a short text, first from whole minutes and then from a time measured
 * against a clock.
 */
#include "model/RelativeAgeText.h"
#include "support/ManualClock.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;

TEST(RelativeAgeText, CountsMinutesHoursAndDaysRoundedDown)
{
    // The cases sit on both sides of each change of unit. 4319 minutes is one short of three days
    // and still reads as two.
    const std::pair<qint64, const char*> cases[] = {
        {-5, "now"},     {0, "now"},      {1, "1m ago"},     {59, "59m ago"}, {60, "1h ago"},
        {119, "1h ago"}, {1439, "23h ago"}, {1440, "1d ago"}, {4319, "2d ago"},
    };
    for (const auto& [minutes, text] : cases)
        EXPECT_EQ(relativeAgeText(minutes), QString::fromUtf8(text)) << minutes;
}

TEST(RelativeAgeText, TruncatesTheAgeTowardZero)
{
    nimbrel::testing::ManualClock clock;
    const QDateTime now = clock.now();
    EXPECT_EQ(relativeAgeText(now.addSecs(-59), clock), u"now"_s);
    // One millisecond short of two minutes still counts as one.
    EXPECT_EQ(relativeAgeText(now.addMSecs(-119'999), clock), u"1m ago"_s);
    // A minute and a half in the future truncates to -1, not -2, and reads "now".
    EXPECT_EQ(relativeAgeText(now.addSecs(90), clock), u"now"_s);
}
