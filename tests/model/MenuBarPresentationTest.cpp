/*
 * Checks the symbol, texts and badge shown for the phone in the menu bar, and how icon styles and
 * tabs are read from stored text. The label depends on pairing, reachability, name, unread count,
 * ringing and icon style. These rank: a missing pairing hides all the rest, an unreachable phone
 * hides a call, and a call replaces the connected texts. Where whole labels are compared, a field
 * left out of the expected value must hold its default.
 */
#include "model/MenuBarPresentation.h"
#include "model/MenuBarTab.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;
using MenuBarPresentation::label;

TEST(MenuBarPresentation, FollowsPairingReachabilityAndCalls)
{
    // Reachable, 5 unread and ringing are all passed in, yet without a pairing none of them shows,
    // not even as a badge.
    const auto unpaired = label(false, true, u"Pixel"_s, 5, true, MenuBarIconStyle::robot);
    EXPECT_EQ(unpaired, (MenuBarPresentation::Label {
                            .symbolName = u"MenuBarRobotSlash"_s,
                            .statusText = u"No phone paired"_s,
                            .detailText = u"Pair an Android phone to begin."_s,
                            .accessibilityLabel = u"Nimbrel - no phone paired"_s,
                            .menuStatusLine = u"No phone paired"_s,
                            .isCustomSymbol = true,
                        }));

    // The name is trimmed before use. With nothing unread the badge is absent and the detail text
    // says so in words.
    const auto idle = label(true, true, u"  Pixel 8\n"_s, 0, false, MenuBarIconStyle::antenna);
    EXPECT_EQ(idle, (MenuBarPresentation::Label {
                        .symbolName = u"antenna.radiowaves.left.and.right"_s,
                        .statusText = u"Pixel 8"_s,
                        .detailText = u"Connected \u00b7 No unread notifications"_s,
                        .accessibilityLabel = u"Nimbrel - connected to Pixel 8"_s,
                        .menuStatusLine = u"Connected to Pixel 8"_s,
                        .isOnline = true,
                    }));

    // Only the badge is capped; the detail text still gives the full count of 150.
    const auto busy = label(true, true, u"Pixel"_s, 150, false, MenuBarIconStyle::dot);
    EXPECT_EQ(busy.badgeText, u"99+"_s);
    EXPECT_EQ(busy.detailText, u"Connected \u00b7 150 unread"_s);

    // The call symbol takes the place of the robot, so the symbol is no longer a custom one. The
    // count moves out of the detail text but stays in the badge.
    const auto ringing = label(true, true, u"Pixel"_s, 3, true, MenuBarIconStyle::robot);
    EXPECT_EQ(ringing, (MenuBarPresentation::Label {
                           .symbolName = u"phone.arrow.down.left.fill"_s,
                           .statusText = u"Pixel"_s,
                           .detailText = u"Incoming call"_s,
                           .badgeText = u"3"_s,
                           .accessibilityLabel = u"Nimbrel - incoming call"_s,
                           .menuStatusLine = u"Incoming call on Pixel"_s,
                           .isOnline = true,
                           .isRinging = true,
                       }));

    // A blank name counts as no name and reads "Phone". The ringing flag is set but has no effect
    // while the phone is away, whereas the unread badge is kept.
    const auto away = label(true, false, u"   "_s, 7, true, MenuBarIconStyle::phone);
    EXPECT_EQ(away, (MenuBarPresentation::Label {
                        .symbolName = u"iphone.slash"_s,
                        .statusText = u"Phone"_s,
                        .detailText = u"Offline \u00b7 reconnecting\u2026"_s,
                        .badgeText = u"7"_s,
                        .accessibilityLabel = u"Nimbrel - Phone offline"_s,
                        .menuStatusLine = u"Phone is offline"_s,
                    }));

    // A count below zero is treated like zero, so no "-4" can reach the badge or the text.
    const auto negative = label(true, true, std::nullopt, -4, false, MenuBarIconStyle::link);
    EXPECT_EQ(negative.badgeText, std::nullopt);
    EXPECT_EQ(negative.detailText, u"Connected \u00b7 No unread notifications"_s);
    EXPECT_EQ(negative.statusText, u"Phone"_s);
}

TEST(MenuBarPresentation, BadgeText)
{
    // Zero gives no badge at all, not an empty text, and 99 is the last count written out.
    EXPECT_EQ(MenuBarPresentation::badgeText(0), std::nullopt);
    EXPECT_EQ(MenuBarPresentation::badgeText(1), u"1"_s);
    EXPECT_EQ(MenuBarPresentation::badgeText(99), u"99"_s);
    EXPECT_EQ(MenuBarPresentation::badgeText(100), u"99+"_s);
}

TEST(MenuBarPresentation, IconStyleSettingAndTabs)
{
    nimbrel::testing::TempFolder folder;
    Settings settings(folder.file(u"a.conf"_s));
    // There are two different fallbacks: an unset value reads as robot, while a stored text that
    // matches no style, here because of its capital letter, reads as antenna.
    EXPECT_EQ(menuBarIconStyle(settings), MenuBarIconStyle::robot);
    settings.setText(menuBarIconStyleKey, u"hotspot"_s);
    EXPECT_EQ(menuBarIconStyle(settings), MenuBarIconStyle::hotspot);
    settings.setText(menuBarIconStyleKey, u"Robot"_s);
    EXPECT_EQ(menuBarIconStyle(settings), MenuBarIconStyle::antenna);
    // Covers every listed style: its text must lead back to it, and its two symbols must differ,
    // or the icon could not show whether the phone is reachable.
    for (MenuBarIconStyle style : allMenuBarIconStyles) {
        EXPECT_EQ(fromRawText<MenuBarIconStyle>(rawText(style)), style);
        EXPECT_NE(reachableSymbol(style), unreachableSymbol(style));
    }
    for (MenuBarTab tab : allMenuBarTabs)
        EXPECT_EQ(fromRawText<MenuBarTab>(rawText(tab)), tab);
    EXPECT_FALSE(fromRawText<MenuBarTab>(u"files"));
}
