/*
 * Checks that X11KeymapSource gives the keymap the X server has at the moment of asking. The
 * layout is changed on a headless display with setxkbmap, then the source's keymap is turned into
 * a KeyboardLayout and a shortcut's caption is read from that. One source serves all the changes,
 * so a keymap remembered from the first call would show as a wrong caption.
 */
#include "model/HotKeyCombo.h"
#include "model/KeyboardLayout.h"
#include "platform/linux/X11KeymapSource.h"
#include "support/HeadlessDisplay.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace nimbrel;

namespace {

constexpr quint32 keyY = 16; // the key that types "y" on a US keyboard

// Sets the server's layout as a user's desktop would.
bool setLayout(const QString& display, const QStringList& arguments)
{
    QProcess setxkbmap;
    setxkbmap.start(QStringLiteral("setxkbmap"), QStringList {QStringLiteral("-display"), display} + arguments);
    // No time limit on the wait. A program that could not start, crashed or returned an error all
    // give false.
    return setxkbmap.waitForFinished(-1) && setxkbmap.exitStatus() == QProcess::NormalExit && setxkbmap.exitCode() == 0;
}

QString captionOfControlY(X11KeymapSource& source)
{
    const std::optional<CurrentKeymap> keymap = source.currentKeymap();
    if (!keymap)
        return {};
    const std::optional<KeyboardLayout> layout = KeyboardLayout::fromKeymap(keymap->text, keymap->layout);
    // Without a keymap, or with one that cannot be read, the caption is empty and matches none of
    // the expected ones.
    return layout ? (HotKeyCombo {keyY, HotKeyModifiers::control}).displayText(layout->lookup()) : QString();
}

} // namespace

TEST(X11KeymapSource, CaptionsKeysByTheLayoutTheServerHasNow)
{
    if (QStandardPaths::findExecutable(QStringLiteral("setxkbmap")).isEmpty())
        GTEST_SKIP() << "setxkbmap is not installed";
    nimbrel::testing::HeadlessDisplay display;
    ASSERT_TRUE(display.isRunning());
    X11KeymapSource source(display.name());

    ASSERT_TRUE(setLayout(display.name(), {QStringLiteral("de")}));
    // German keyboards swap Y and Z, so the same key is captioned Z here and Y under "us".
    EXPECT_EQ(captionOfControlY(source), QStringLiteral(u"Ctrl+Z"));
    ASSERT_TRUE(setLayout(display.name(), {QStringLiteral("us")}));
    EXPECT_EQ(captionOfControlY(source), QStringLiteral(u"Ctrl+Y"));

    // Of two layouts, the one in effect: the first until the user switches.
    ASSERT_TRUE(setLayout(display.name(), {QStringLiteral("us,de")}));
    const std::optional<CurrentKeymap> keymap = source.currentKeymap();
    ASSERT_TRUE(keymap);
    EXPECT_EQ(keymap->layout, 0u);
    EXPECT_EQ(captionOfControlY(source), QStringLiteral(u"Ctrl+Y"));
    EXPECT_EQ(KeyboardLayout::fromKeymap(keymap->text, 1)->keyCharacter(keyY), QStringLiteral("z"));
    // The keymap holds two layouts, 0 for "us" and 1 for "de". Index 7 is past both, and the key
    // still reads as "y", not as nothing.
    EXPECT_EQ(KeyboardLayout::fromKeymap(keymap->text, 7)->keyCharacter(keyY), QStringLiteral("y"));
    EXPECT_FALSE(KeyboardLayout::fromKeymap("xkb_keymap { nonsense"));
}

TEST(X11KeymapSource, SaysNothingWithoutAServer)
{
    X11KeymapSource source(QStringLiteral(":65000"));
    EXPECT_FALSE(source.currentKeymap());
}
