/*
 * Follows the accent from its sources, the settings file and the desktop portal, through
 * AppearanceModel to the colours drawn and to the bindings that redraw with them. Reads through
 * the model see a stored change at once, whereas bindings run again only when events are
 * processed, so those tests call processEvents before looking at a bound value. The gradient
 * palette is checked on its own as a function of accent, scheme and intensity, and then once with
 * an intensity read from a damaged settings file.
 */
#include "base/ObservedSettings.h"
#include "ui/kit/AppGradientPalette.h"
#include "ui/kit/AppearanceKeys.h"
#include "ui/kit/AppearanceModel.h"
#include "ui/kit/SystemAppearance.h"
#include "ColourNear.h"
#include "support/FakeAppearancePortal.h"
#include "support/TempFolder.h"

#include <QGuiApplication>
#include <QPalette>
#include <QFile>
#include <gtest/gtest.h>

#include <limits>

using namespace nimbrel;
namespace fake = nimbrel::testing;
namespace keys = nimbrel::appearance_keys;

namespace {
// A whole appearance stack over a temporary settings file and a fake portal. Each member is built
// from ones declared above it, so the order matters: construction runs downwards and destruction
// upwards, which keeps the folder until the settings are gone.
struct Appearance {
    fake::TempFolder folder;
    Settings settings {folder.file(QStringLiteral("Nimbrel.conf"))};
    ObservedSettings observed {settings};
    fake::FakeAppearancePortal portal;
    SystemAppearance system {&portal};
    AppearanceModel model {observed, system};
};

// The model hands out QColor, whose channels are coarser than the doubles in AppColor, so 1e-4 is
// allowed. Alpha has to be exactly opaque.
void expectColour(const QColor& actual, const AppColor& expected)
{
    EXPECT_NEAR(actual.redF(), expected.r, 1e-4);
    EXPECT_NEAR(actual.greenF(), expected.g, 1e-4);
    EXPECT_NEAR(actual.blueF(), expected.b, 1e-4);
    EXPECT_EQ(actual.alphaF(), 1.0f);
}

} // namespace

TEST(AppearanceModel, ResolvesTheAccentAndTheColourDrawnOnIt)
{
    struct Case {
        const char* mode; // nullptr: nothing stored
        const char* hex;
        bool isDark;
        AppColor accent;
        AppColor onAccent;
    };
    const AppColor white {1, 1, 1};
    const AppColor ink = AppColor::grey(0.12);
    // An unreadable mode, or custom with an empty colour, falls back to the neutral grey: 0.9 in
    // the dark, 0.2 in the light. Text that is present but not hexadecimal is different: it parses
    // to black, which the dark scheme then raises to about 0.6 and the light scheme leaves alone.
    const Case cases[] = {
        {nullptr, nullptr, true, AppColor::grey(0.9), ink},
        {nullptr, nullptr, false, AppColor::grey(0.2), white},
        {"Custom", "#0000FF", true, AppColor::grey(0.9), ink},  // not an exact raw text: neutral
        {"teal", "#0000FF", false, AppColor::grey(0.2), white},
        {"custom", "", true, AppColor::grey(0.9), ink},          // custom without a colour
        {"custom", "not hex", true, AppColor::grey(0.6), ink},   // black, raised a hair past 0.6
        {"custom", "not hex", false, {0, 0, 0}, white},
        {"custom", "0000FF", true, {0.55, 0.55, 1}, white},      // brightness about 0.58
        {"custom", "0000FF", false, {0, 0, 1}, white},
        {"custom", "#FFFFFF", true, {1, 1, 1}, ink},
        {"system", "#0000FF", true, {1, 0.5, 0}, white},         // the desktop's accent
    };
    for (const Case& c : cases) {
        // A fresh stack for each case, so no key stored by an earlier one is left behind.
        Appearance a;
        // The desktop's orange is offered in every case, so it would show up wherever a mode other
        // than system let it through.
        a.portal.set(std::nullopt, AppColor {1, 0.5, 0});
        // A null pointer leaves the key absent, which is not the same as storing an empty text.
        if (c.mode)
            a.settings.setText(keys::accentMode(), QString::fromLatin1(c.mode));
        if (c.hex)
            a.settings.setText(keys::customHex(), QString::fromLatin1(c.hex));
        SCOPED_TRACE(c.mode ? c.mode : "none");
        expectColour(a.model.accentColor(c.isDark), c.accent);
        expectColour(a.model.onAccentColor(c.isDark), c.onAccent);
    }
}

TEST(AppearanceModel, ComparesBrightnessStrictlyForTheOnAccentColour)
{
    // The state is filled in directly, with no settings or portal, to put the brightness right at
    // the limit: exactly 0.6 still takes white, and 0.6001 takes the dark ink.
    AppearanceState state;
    state.mode = AppearanceAccentMode::system;
    state.systemAccent = AppColor::grey(0.6);
    expectColour(state.onAccentColor(), {1, 1, 1});
    state.systemAccent = AppColor::grey(0.6001);
    expectColour(state.onAccentColor(), AppColor::grey(0.12));
}

TEST(AppearanceModel, TheBackdropAccentIsTheCustomColourAsEntered)
{
    Appearance a;
    a.settings.setText(keys::accentMode(), QStringLiteral("custom"));
    a.settings.setText(keys::customHex(), QStringLiteral("#000000"));
    // The backdrop gets the black as entered, while the accent for controls is raised to 0.6 to
    // stay readable in the dark.
    EXPECT_EQ(a.model.state(true).backdropAccent(), (AppColor {0, 0, 0}));
    expectColour(a.model.accentColor(true), AppColor::grey(0.6));
    a.settings.setText(keys::accentMode(), QStringLiteral("neutral"));
    // The custom colour is still stored here, but the mode decides that it is not used.
    EXPECT_EQ(a.model.state(true).backdropAccent(), AppColor::grey(0.9));
    EXPECT_EQ(AppearanceState::modeOf(u"Neutral"), AppearanceAccentMode::neutral);
}

TEST(AppearanceModel, AChangeFromAnyWriterReachesEveryBindingOnce)
{
    Appearance a;
    QObject mainWindow, panel;
    QColor mainAccent, panelAccent;
    // A binding runs once when it is made, which is the first of the runs counted below.
    auto* first = bind(&mainWindow, [&] { mainAccent = a.model.accentColor(true); });
    auto* second = bind(&panel, [&] { panelAccent = a.model.accentColor(true); });

    a.model.chooseCustomHex(QStringLiteral("#0000FF"));
    QCoreApplication::processEvents();
    expectColour(mainAccent, {0.55, 0.55, 1});
    expectColour(panelAccent, {0.55, 0.55, 1});
    // The choice writes two keys, the colour and the mode, yet adds a single run: one at the start
    // plus one here.
    EXPECT_EQ(first->runCount(), 2);
    EXPECT_EQ(a.settings.text(keys::customHex()), u"#0000FF");
    EXPECT_EQ(a.settings.text(keys::accentMode()), u"custom");

    // The same choice again changes nothing, so nothing redraws.
    a.model.chooseCustomHex(QStringLiteral("#0000FF"));
    // Events are processed before counting, as a run still waiting in the queue would otherwise go
    // unnoticed.
    QCoreApplication::processEvents();
    EXPECT_EQ(first->runCount(), 2);

    // Choosing a mode keeps the custom colour for a later switch back.
    a.model.chooseMode(AppearanceAccentMode::neutral);
    QCoreApplication::processEvents();
    expectColour(panelAccent, AppColor::grey(0.9));
    EXPECT_EQ(a.model.customHex(), u"#0000FF");

    // Another window wrote the store directly.
    a.settings.setText(keys::accentMode(), QStringLiteral("custom"));
    QCoreApplication::processEvents();
    expectColour(mainAccent, {0.55, 0.55, 1});
    // One run at the start, then one each for the custom colour, the neutral mode and the direct
    // write.
    EXPECT_EQ(second->runCount(), 4);
}

TEST(AppearanceModel, FollowsTheDesktopsSchemeAndAccentElseThePalette)
{
    Appearance a;
    a.settings.setText(keys::accentMode(), QStringLiteral("system"));
    QObject owner;
    bool dark = false;
    QColor accent;
    // Scheme and accent are read in one binding, so a change to either brings both up to date.
    bind(&owner, [&] {
        dark = a.model.systemIsDark();
        accent = a.model.accentColor(dark);
    });
    a.portal.set(true, AppColor {0.2, 0.4, 0.6});
    QCoreApplication::processEvents();
    EXPECT_TRUE(dark);
    expectColour(accent, {0.2, 0.4, 0.6});

    a.portal.set(std::nullopt, std::nullopt); // the portal stopped saying: the palette decides
    QCoreApplication::processEvents();
    // The palette is read here and not written as fixed numbers, since it depends on the platform
    // the test runs on.
    const QPalette palette = QGuiApplication::palette();
    EXPECT_EQ(dark, palette.color(QPalette::Window).lightnessF() < 0.5);
    expectColour(accent, AppColor::fromQColor(palette.color(QPalette::Highlight)));
}

TEST(AppGradientPalette, MixesTheGreysTowardTheAccentByIntensity)
{
    struct Case {
        AppColor accent;
        bool isDark;
        double intensity;
        AppGradientPalette expected;
    };
    // At full intensity in the dark the top mixes 0.52 of the accent and the bottom 0.16: for
    // blue, 0.035 * 0.48 = 0.0168 in red and 0.066 * 0.48 + 0.52 = 0.5517 in blue. Half intensity
    // halves both amounts and the glow. Intensity is clamped, so 2 gives the same as 1, and -1
    // leaves the plain greys.
    const Case cases[] = {
        {AppColor::grey(0.9), true, 0.5, {{0.2599, 0.2710, 0.2828}, {0.1226, 0.1327, 0.1511}, 0.21}},
        {AppColor::grey(0.2), false, 0.5, {{0.7912, 0.8037, 0.8115}, {0.8743, 0.8928, 0.9114}, 0.16}},
        {{0, 0, 1}, true, 1, {{0.0168, 0.0240, 0.5517}, {0.0462, 0.0554, 0.2322}, 0.42}},
        {{0, 0, 1}, true, 0, {{0.035, 0.05, 0.066}, {0.055, 0.066, 0.086}, 0}},
        {{0, 0, 1}, true, 2, {{0.0168, 0.0240, 0.5517}, {0.0462, 0.0554, 0.2322}, 0.42}},
        {{0, 0, 1}, false, -1, {{0.958, 0.974, 0.984}, {0.925, 0.945, 0.965}, 0}},
    };
    for (const Case& c : cases) {
        const auto palette = AppGradientPalette::of(c.accent, c.isDark, c.intensity);
        nimbrel::testing::expectNear(palette.top, c.expected.top, 1e-4);
        nimbrel::testing::expectNear(palette.bottom, c.expected.bottom, 1e-4);
        EXPECT_NEAR(palette.glowOpacity, c.expected.glowOpacity, 1e-9);
    }
}

TEST(AppGradientPalette, ANonFiniteIntensityCountsAsTheDefault)
{
    const AppColor accent {0, 0, 1};
    const auto standard = AppGradientPalette::of(accent, true, keys::defaultGradientIntensity);
    // Infinity is not clamped to full intensity as 2 is; like a NaN, it gives the default.
    for (double broken : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()}) {
        const auto palette = AppGradientPalette::of(accent, true, broken);
        EXPECT_EQ(palette, standard);
        for (double c : {palette.top.r, palette.top.g, palette.top.b, palette.glowOpacity})
            EXPECT_TRUE(std::isfinite(c));
    }

    // As read from a settings file that says nan.
    fake::TempFolder folder;
    const QString path = folder.file(QStringLiteral("Nimbrel.conf"));
    {
        // The inner scope closes the file, so its text is on disk before Settings reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A double NaN as QSettings writes a typed value, and a text NaN.
        file.write("[General]\nappearance.gradientIntensity=@Variant(\\0\\0\\0\\x6\\x7f\\xf8\\0\\0\\0\\0\\0\\0)\n"
                   "appearance.gradientEnabled=true\nother=nan\n");
    }
    Settings settings(path);
    ObservedSettings observed(settings);
    // A null portal is accepted; nothing here needs the desktop.
    SystemAppearance system(nullptr);
    AppearanceModel model(observed, system);
    // This and the next check show that the file was read and the key is there, so the default
    // intensity below comes from refusing the NaN and not from a missing value.
    EXPECT_TRUE(model.gradientEnabled());
    ASSERT_TRUE(settings.contains(keys::gradientIntensity()));
    EXPECT_EQ(model.gradientIntensity(), keys::defaultGradientIntensity);
    EXPECT_FALSE(settings.number(QStringLiteral("other")));
}
