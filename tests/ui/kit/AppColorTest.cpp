/*
 * Checks AppColor as a value: read from hexadecimal text, clamped, mixed, converted, measured for
 * contrast and written out again. Computed colours go through expectNear, channel by channel and
 * within 1e-9 unless a wider tolerance is passed, while texts, hashes and equality have to match
 * exactly. The tests share only the constant colour below, so their order does not matter.
 */
#include "ui/kit/AppColor.h"
#include "ui/kit/AppearanceAccentMode.h"

#include "ColourNear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using nimbrel::AppColor;
using nimbrel::testing::expectNear;

namespace {
const AppColor dodgerBlue {30 / 255.0, 144 / 255.0, 1.0};
} // namespace

TEST(AppColor, ParsesHexByItsRule)
{
    struct Case {
        const char16_t* text;
        AppColor expected;
    };
    // The trimmed text, less one leading #, must be six characters long. A sign may take the first
    // place: +1E90F reads as 0x01E90F, and -00001 as minus one, whose low 24 bits are all set,
    // giving white. Rejected texts yield the default colour.
    const Case cases[] = {
        {u"#1E90FF", dodgerBlue},
        {u"1e90ff", dodgerBlue},
        {u"  #1E90FF\n", dodgerBlue},
        {u"\u00a0#1E90FF\u2028", dodgerBlue}, // Unicode white space and line breaks
        {u"+1E90F", {0x01 / 255.0, 0xE9 / 255.0, 0x0F / 255.0}}, // a sign leaves five digits
        {u"-00001", {1, 1, 1}},                                  // two's-complement bytes
        {u"##1E90FF", {}},
        {u"#1E90F", {}},
        {u"#1E90FF0", {}},
        {u"1E 0FF", {}},
        {u"0x1E90", {}},
        {u"0x1E90FF", {}},
        {u"", {}},
        {u"#", {}},
        {u"+", {}},
        {u"+-1E90", {}},
        {u"1E90FG", {}},
        {u"１E90FF", {}}, // a full-width digit is no hexadecimal digit
    };
    for (const Case& c : cases)
        expectNear(AppColor::fromHex(QString::fromUtf16(c.text)), c.expected);
}

TEST(AppColor, FormatsHexInUpperCaseRoundingHalvesAway)
{
    EXPECT_EQ(AppColor::fromHex(u"1e90ff").hexString(), u"#1E90FF");
    // 0.5 * 255 is 127.5, which rounds up to 128, or 0x80.
    EXPECT_EQ((AppColor {1, 0.5, 0}).hexString(), u"#FF8000");
    EXPECT_EQ((AppColor {0, 0, 0}).hexString(), u"#000000");
    EXPECT_EQ(AppColor::grey(0.6).hexString(), u"#999999");
}

TEST(AppColor, NeverHoldsANonFiniteOrOutOfRangeComponent)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    expectNear(AppColor::clamped(nan, inf, -inf), {0, 1, 0});
    expectNear(AppColor::clamped(1.5, -0.5, 0.25), {1, 0, 0.25});
    const AppColor red {1, 0, 0};
    // An amount that is not a number counts as 0 and keeps the first colour; infinity counts as 1.
    expectNear(red.mixed({0, 0, 1}, nan), red);
    expectNear(red.mixed({0, 0, 1}, inf), {0, 0, 1});
    // QColor holds its channels more coarsely than a double, hence the wider tolerance.
    expectNear(AppColor::fromQColor(QColor::fromRgbF(2.0f, -1.0f, 0.5f)), {1, 0, 0.5}, 1e-4);
}

TEST(AppColor, MixesWithAClampedAmount)
{
    const AppColor black {0, 0, 0};
    const AppColor white {1, 1, 1};
    expectNear(black.mixed(white, -1), black);
    expectNear(black.mixed(white, 2), white);
    expectNear(black.mixed(white, 0.5), AppColor::grey(0.5));
}

TEST(AppColor, ConvertsToHueSaturationValue)
{
    struct Case {
        AppColor colour;
        double hue, saturation, value;
    };
    // Red with half blue gives 60 * (0 - 0.5) = -30 degrees, which wraps to 330. Greys and black
    // expect 0 where the plain formula would divide by zero.
    const Case cases[] = {
        {AppColor::grey(0.4), 0, 0, 0.4},
        {{0, 0, 0}, 0, 0, 0},
        {{1, 0, 0.5}, 330, 1, 1},
        {{0, 1, 0}, 120, 1, 1},
        {{0, 0, 1}, 240, 1, 1},
        {{1, 0.5, 0}, 30, 1, 1},
    };
    for (const Case& c : cases) {
        const auto hsv = c.colour.hsv();
        EXPECT_NEAR(hsv.hue, c.hue, 1e-9);
        EXPECT_NEAR(hsv.saturation, c.saturation, 1e-9);
        EXPECT_NEAR(hsv.value, c.value, 1e-9);
    }
}

TEST(AppColor, LuminanceAndContrastFollowTheAccessibilityFormula)
{
    EXPECT_DOUBLE_EQ((AppColor {1, 1, 1}).relativeLuminance(), 1.0);
    EXPECT_DOUBLE_EQ((AppColor {0, 0, 0}).relativeLuminance(), 0.0);
    EXPECT_NEAR((AppColor {0, 0, 1}).relativeLuminance(), 0.0722, 1e-12);
    // (1 + 0.05) / (0 + 0.05) is 21, whichever luminance comes first.
    EXPECT_NEAR(nimbrel::contrastRatio(0, 1), 21, 1e-12);
    EXPECT_NEAR(nimbrel::contrastRatio(1, 0), 21, 1e-12);
    EXPECT_NEAR(nimbrel::contrastRatio(0.3, 0.3), 1, 1e-12);
}

TEST(AppColor, RaisesContrastStepByStepForTheScheme)
{
    struct Case {
        AppColor colour;
        bool isDark;
        AppColor expected;
    };
    // Each step is 0.01. Brightness moves first; blue in the dark is already at full value, so its
    // saturation falls by 55 steps instead and lifts red and green to 0.55.
    const Case cases[] = {
        {{1, 1, 1}, true, {1, 1, 1}}, // already readable: unchanged
        {{0, 0, 0}, false, {0, 0, 0}},
        {{0, 0, 1}, false, {0, 0, 1}},
        {{1, 1, 0}, true, {1, 1, 0}},
        {{0, 0, 0}, true, AppColor::grey(0.6)},    // 60 steps brighter
        {{1, 1, 1}, false, AppColor::grey(0.37)},  // 63 steps darker
        {{0, 0, 1}, true, {0.55, 0.55, 1}},        // value full, then 55 steps paler
        {{1, 0, 0}, false, {0.77, 0, 0}},
        {{1, 1, 0}, false, {0.39, 0.39, 0}},
    };
    for (const Case& c : cases)
        expectNear(c.colour.contrastRaised(c.isDark), c.expected, 1e-9);
    EXPECT_EQ((AppColor {0, 0, 0}).contrastRaised(true).hexString(), u"#999999");
    EXPECT_EQ((AppColor {1, 1, 1}).contrastRaised(false).hexString(), u"#5E5E5E");
}

TEST(AppColor, EqualColoursHashAlikeNegativeZeroIncluded)
{
    // Negative zero equals zero but has different bits, so hashing the raw bits would give equal
    // colours different hashes.
    EXPECT_EQ(qHash(AppColor {-0.0, 0.5, 0}), qHash(AppColor {0.0, 0.5, 0}));
    EXPECT_EQ((AppColor {-0.0, 0.5, 0}), (AppColor {0.0, 0.5, 0}));
}

TEST(AppearanceAccentMode, ReadsOnlyItsExactRawTexts)
{
    using nimbrel::AppearanceAccentMode;
    for (AppearanceAccentMode mode : nimbrel::allAppearanceAccentModes)
        EXPECT_EQ(nimbrel::fromRawText<AppearanceAccentMode>(nimbrel::rawText(mode)), mode);
    EXPECT_EQ(nimbrel::rawText(AppearanceAccentMode::custom), u"custom");
    EXPECT_FALSE(nimbrel::fromRawText<AppearanceAccentMode>(u"Custom"));
    EXPECT_FALSE(nimbrel::fromRawText<AppearanceAccentMode>(u""));
}
