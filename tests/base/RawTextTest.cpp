/*
 * Checks the lookup from text back to an enum case, using a small enum with its own rawText.
 */
#include "base/RawText.h"

#include <gtest/gtest.h>

#include <array>

namespace nimbrel {

namespace {
enum class Fruit { apple, pear };
constexpr std::array allFruits {Fruit::apple, Fruit::pear};
} // namespace

template <>
QString rawText(Fruit value)
{
    return value == Fruit::apple ? QStringLiteral("apple") : QStringLiteral("pear");
}

} // namespace nimbrel

TEST(RawText, FindsTheCaseWithExactlyThatText)
{
    using nimbrel::Fruit;
    EXPECT_EQ(nimbrel::caseWithRawText<Fruit>(u"pear", nimbrel::allFruits), Fruit::pear);
    // The match is exact, including upper and lower case, and text that fits no case gives
    // nullopt.
    EXPECT_EQ(nimbrel::caseWithRawText<Fruit>(u"Pear", nimbrel::allFruits), std::nullopt);
    EXPECT_EQ(nimbrel::caseWithRawText<Fruit>(u"", nimbrel::allFruits), std::nullopt);
}
