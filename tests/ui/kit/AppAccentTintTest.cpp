#include "ui/kit/AppAccentTint.h"
#include "support/ThemeFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace nimbrel;
namespace keys = nimbrel::appearance_keys;

namespace {
QColor colour(const QWidget& widget, QPalette::ColorRole role, QPalette::ColorGroup group = QPalette::Active)
{
    return widget.palette().color(group, role);
}

// Windows on screen: Qt hands a new application palette only to those, on a later turn.
void shown(QWidget& window)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

bool turnsTo(const QWidget& window, QPalette::ColorRole role, const QColor& expected)
{
    return QTest::qWaitFor([&] { return colour(window, role) == expected; }, 10000);
}
} // namespace

TEST(AppAccentTint, TintsSelectionsLinksAndTheirTextInEveryWindowAsTheSettingsChange)
{
    nimbrel::testing::ThemeFixture fixture(false);
    const QPalette desktop = QApplication::palette();
    QLineEdit mainWindowField;
    QCheckBox settingsWindowBox;
    shown(mainWindowField);
    shown(settingsWindowBox);
    AppAccentTint tint(fixture.theme);
    ASSERT_TRUE(turnsTo(settingsWindowBox, QPalette::Highlight, AppColor::grey(0.2).toQColor()));
    for (const QWidget* window : {static_cast<QWidget*>(&mainWindowField), static_cast<QWidget*>(&settingsWindowBox)}) {
        EXPECT_EQ(colour(*window, QPalette::Highlight), AppColor::grey(0.2).toQColor());
        EXPECT_EQ(colour(*window, QPalette::Link), AppColor::grey(0.2).toQColor());
        EXPECT_EQ(colour(*window, QPalette::HighlightedText), QColor(Qt::white));
        EXPECT_EQ(colour(*window, QPalette::Highlight, QPalette::Inactive), AppColor::grey(0.2).toQColor());
    }
    EXPECT_EQ(colour(mainWindowField, QPalette::Highlight, QPalette::Disabled),
              desktop.color(QPalette::Disabled, QPalette::Highlight)) << "disabled controls stay the desktop's";
    EXPECT_EQ(colour(mainWindowField, QPalette::Base), desktop.color(QPalette::Base))
        << "the desktop's palette is light like the scheme, so only the accent roles change";

    // The settings window writes the store; both windows follow on the next turn.
    fixture.settings.setText(keys::customHex(), QStringLiteral("#FFD60A"));
    fixture.settings.setText(keys::accentMode(), QStringLiteral("custom"));
    const QColor raised = AppColor::fromHex(u"#FFD60A").contrastRaised(false).toQColor();
    ASSERT_TRUE(turnsTo(mainWindowField, QPalette::Highlight, raised));
    EXPECT_EQ(colour(settingsWindowBox, QPalette::LinkVisited), raised);
    EXPECT_EQ(colour(settingsWindowBox, QPalette::HighlightedText), fixture.appearance.onAccentColor(false));
}

TEST(AppAccentTint, LeavesTheDesktopsOwnAccentForTheSystemModeAndRestoresItsPalette)
{
    nimbrel::testing::ThemeFixture fixture(false);
    const QColor desktopAccent = QApplication::palette().color(QPalette::Highlight);
    {
        AppAccentTint tint(fixture.theme);
        fixture.appearance.chooseCustomHex(QStringLiteral("#0000FF"));
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::palette().color(QPalette::Highlight), QColor(0, 0, 255));

        // The tinted highlight is ours, not the desktop's: the system accent stays the desktop's.
        fixture.appearance.chooseMode(AppearanceAccentMode::system);
        QCoreApplication::processEvents();
        EXPECT_EQ(fixture.appearance.accentColor(false), AppColor::fromQColor(desktopAccent).toQColor());
        EXPECT_EQ(QApplication::palette().color(QPalette::Highlight),
                  AppColor::fromQColor(desktopAccent).toQColor());
    }
    EXPECT_EQ(QApplication::palette().resolveMask(), 0u) << "no role of ours is left behind";
    EXPECT_EQ(QApplication::palette().color(QPalette::Highlight), desktopAccent);
}

TEST(AppAccentTint, GivesStockControlsTheSchemeTheDesktopPaletteLacks)
{
    nimbrel::testing::ThemeFixture fixture;
    fixture.theme.forceScheme(std::nullopt);
    const QPalette desktop = QApplication::palette();
    ASSERT_FALSE(SystemAppearance::isDarkPalette(desktop)) << "Qt's own palette under Xvfb is light";
    QLineEdit field;
    shown(field);
    AppAccentTint tint(fixture.theme);
    ASSERT_TRUE(turnsTo(field, QPalette::Highlight, AppColor::grey(0.2).toQColor()));
    EXPECT_EQ(colour(field, QPalette::Base), desktop.color(QPalette::Base));

    fixture.portal.set(true, std::nullopt); // the portal says dark
    const QPalette dark = AppAccentTint::schemePalette(true);
    ASSERT_TRUE(turnsTo(field, QPalette::Base, dark.color(QPalette::Base)));
    EXPECT_EQ(colour(field, QPalette::Text), QColor(Qt::white));
    EXPECT_EQ(colour(field, QPalette::Window), ConsolePalette {true}.canvas());
    EXPECT_EQ(colour(field, QPalette::Highlight), AppColor::grey(0.9).toQColor());
    EXPECT_EQ(colour(field, QPalette::HighlightedText), AppColor::grey(0.12).toQColor());

    fixture.portal.set(false, std::nullopt);
    ASSERT_TRUE(turnsTo(field, QPalette::Base, desktop.color(QPalette::Base)));
    EXPECT_EQ(colour(field, QPalette::Window), desktop.color(QPalette::Window));
}
