/*
 * Checks keyboard shortcuts from the set of modifiers, through storing and loading, to the caption
 * shown. A combo holds a Mac key code and modifiers, and MacKeyCodes turns the code into an X11
 * key code and back. For the caption, displayText() asks a lookup what the key types and falls
 * back to a fixed name; KeyboardLayout provides such a lookup for a real layout. Loading applies
 * the same rule as isUsable(), so a stored shortcut that breaks it comes back as none.
 */
#include "model/HotKeyCombo.h"
#include "model/MacKeyCodes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;

namespace {

// These codes stand for key positions, named by what a US layout types there; the key called Z
// here types y on a German one.
constexpr quint32 keyA = 0;
constexpr quint32 keyZ = 6;
constexpr quint32 keyF5 = 96;
constexpr quint32 keyF13 = 105;
constexpr quint32 escape = 53;

const HotKeyModifiers control = HotKeyModifiers::control;
const HotKeyModifiers option = HotKeyModifiers::option;
const HotKeyModifiers shift = HotKeyModifiers::shift;
const HotKeyModifiers command = HotKeyModifiers::command;

// Gives each test its own settings file in a temporary folder, so no shortcut is carried over from
// another test.
class HotKeyComboStore : public ::testing::Test {
protected:
    // Both keys are removed first, so nullopt means not stored and not left over from the case
    // before. The 64-bit parameters let a test store values that are out of range for a key code
    // or modifiers.
    std::optional<HotKeyCombo> loadStored(std::optional<qint64> keyCode, std::optional<qint64> modifiers)
    {
        settings.remove(hotKeyCodeKey);
        settings.remove(hotKeyModifiersKey);
        if (keyCode)
            settings.setInteger(hotKeyCodeKey, *keyCode);
        if (modifiers)
            settings.setInteger(hotKeyModifiersKey, *modifiers);
        return HotKeyCombo::load(settings);
    }

    nimbrel::testing::TempFolder folder;
    Settings settings {folder.file(u"a.conf"_s)};
};

} // namespace

TEST(HotKeyModifiers, IsABitSetInDisplayOrder)
{
    const HotKeyModifiers all {command, shift, option, control};
    EXPECT_EQ(all.rawValue(), 15u);
    // The prefix follows the fixed display order, although the set was listed the other way round.
    EXPECT_EQ(all.prefix(), u"Ctrl+Alt+Shift+Super+"_s);
    EXPECT_EQ((HotKeyModifiers {command, option}).members(), (QList<HotKeyModifiers> {option, command}));
    EXPECT_EQ(HotKeyModifiers().prefix(), QString());

    HotKeyModifiers set {shift};
    set.insert(command);
    // With several flags given, contains() needs them all; control is missing in the next line, so
    // that one fails.
    EXPECT_TRUE(set.contains(command | shift));
    EXPECT_FALSE(set.contains(command | control));
    EXPECT_EQ(set - shift, command);
    // The shared shift cancels out, and control is added to the remaining command.
    EXPECT_EQ(set ^ (shift | control), control | command);
    EXPECT_EQ(set & all, set);
    EXPECT_TRUE(set.isDisjoint(control | option));
    set.remove(command | shift);
    EXPECT_TRUE(set.isEmpty());

    // Option is Alt and Command is Super, for Qt's events and for an X11 grab.
    EXPECT_EQ(HotKeyModifiers::fromQt(Qt::AltModifier | Qt::MetaModifier | Qt::KeypadModifier), option | command);
    EXPECT_EQ(HotKeyModifiers::fromQt(Qt::ControlModifier | Qt::ShiftModifier), control | shift);
    // In X11 terms these are Shift, Control, Mod1 and Mod4, so Alt is grabbed as Mod1 and Super as
    // Mod4.
    EXPECT_EQ(all.x11Mask(), 0x1u | 0x4u | 0x8u | 0x40u);
    EXPECT_EQ(command.x11Mask(), 0x40u);
}

TEST(HotKeyCombo, UsableNeedsAFunctionKeyOrTwoModifiersWithControlOrCommand)
{
    // Command alone is one modifier too few, and option with shift has two but neither control nor
    // command. A function key passes with one modifier or none, while Escape is refused even with
    // control and command.
    const std::tuple<quint32, HotKeyModifiers, bool> cases[] = {
        {keyA, command, false},          {keyA, command | shift, true},   {keyA, option | shift, false},
        {keyA, control | option, true},  {keyA, {}, false},               {keyF13, {}, true},
        {keyF5, option, true},           {escape, control | command, false}, {escape, {}, false},
    };
    for (const auto& [code, modifiers, usable] : cases)
        EXPECT_EQ((HotKeyCombo {code, modifiers}).isUsable(), usable) << code << " " << modifiers.rawValue();
}

TEST_F(HotKeyComboStore, LoadsOnlyInRangeUsableShortcuts)
{
    // Without a key code there is no shortcut, but missing modifiers read as an empty set: enough
    // for F5, not for A.
    EXPECT_EQ(loadStored(std::nullopt, 9), std::nullopt);
    EXPECT_EQ(loadStored(keyF5, std::nullopt), (HotKeyCombo {keyF5, {}}));
    EXPECT_EQ(loadStored(keyA, std::nullopt), std::nullopt);
    EXPECT_EQ(loadStored(keyA, 12), (HotKeyCombo {keyA, command | shift}));
    EXPECT_EQ(loadStored(keyA, 8), std::nullopt);
    // 16 is one past the highest set, 15. F5 would be usable without modifiers, so this shows that
    // the value is refused and not masked down to an empty set.
    EXPECT_EQ(loadStored(keyF5, 16), std::nullopt);
    EXPECT_EQ(loadStored(keyF5, -1), std::nullopt);
    // One past the 16-bit range; cut to 16 bits it would turn into 0, which is the A key.
    EXPECT_EQ(loadStored(65'536, 9), std::nullopt);
    EXPECT_EQ(loadStored(-1, 9), std::nullopt);
    EXPECT_EQ(loadStored(escape, 9), std::nullopt);
    // An unusable value is left where it is.
    EXPECT_EQ(settings.integer(hotKeyCodeKey), escape);

    HotKeyCombo::save(HotKeyCombo {keyZ, control | option}, settings);
    EXPECT_EQ(settings.integer(hotKeyCodeKey), keyZ);
    // Control and option together are stored as 3, just as command and shift were read from 12
    // above.
    EXPECT_EQ(settings.integer(hotKeyModifiersKey), 3);
    EXPECT_EQ(HotKeyCombo::load(settings), (HotKeyCombo {keyZ, control | option}));
    // Saving no shortcut removes both keys, so no modifiers stay behind for a later key code to
    // pick up.
    HotKeyCombo::save(std::nullopt, settings);
    EXPECT_FALSE(settings.contains(hotKeyCodeKey));
    EXPECT_FALSE(settings.contains(hotKeyModifiersKey));
    EXPECT_EQ(HotKeyCombo::load(settings), std::nullopt);
}

TEST(HotKeyCombo, NamesAndCaptions)
{
    // As this desktop's keys are captioned: the key left of it deletes backwards.
    EXPECT_EQ(HotKeyCombo::keyName(51), u"Backspace"_s);
    EXPECT_EQ(HotKeyCombo::keyName(117), u"Delete"_s);
    EXPECT_EQ(HotKeyCombo::keyName(49), u"Space"_s);
    // A code without a name gets this numbered form, which the X11 mapping test below uses to skip
    // such codes.
    EXPECT_EQ(HotKeyCombo::keyName(10), u"Key 10"_s);
    EXPECT_EQ(HotKeyCombo::keyName(90), u"F20"_s);
    EXPECT_EQ(HotKeyCombo::keyName(50), u"`"_s);

    // None of these would show as a caption: empty text, control characters, plain and no-break
    // spaces, and a private-use character.
    for (const char16_t* none : {u"", u"\t", u" ", u"\r", u"\u007f", u"\uf704", u"\u00a0"})
        EXPECT_EQ(HotKeyCombo::keyLabel(none), std::nullopt);
    EXPECT_EQ(HotKeyCombo::keyLabel(u"k"), u"K"_s);
    // The capital form of this letter is two characters, so a label can be longer than the text
    // typed.
    EXPECT_EQ(HotKeyCombo::keyLabel(u"\u00df"), u"SS"_s);
    EXPECT_EQ(HotKeyCombo::keyLabel(u"\u00e9"), u"\u00c9"_s);
}

TEST(HotKeyCombo, DisplayTextUsesTheLayoutsCharacterElseTheName)
{
    // This lookup answers k for every key, so a caption of K for the A key proves that the layout
    // wins over the name.
    const KeyCharacterLookup typesK = [](quint32) { return std::optional<QString>(u"k"_s); };
    EXPECT_EQ((HotKeyCombo {keyA, control | option}).displayText(typesK), u"Ctrl+Alt+K"_s);
    // A null lookup is allowed and leads straight to the fixed name; a lookup that finds nothing,
    // as below, ends the same way.
    EXPECT_EQ((HotKeyCombo {keyF5, shift | command}).displayText(nullptr), u"Shift+Super+F5"_s);
    EXPECT_EQ((HotKeyCombo {keyA, shift | command}).displayText(nullptr), u"Shift+Super+A"_s);
    const KeyCharacterLookup typesNothing = [](quint32) { return std::optional<QString>(); };
    EXPECT_EQ((HotKeyCombo {49, control | command}).displayText(typesNothing), u"Ctrl+Super+Space"_s);
    EXPECT_EQ((HotKeyCombo {51, control | option}).displayText(typesNothing), u"Ctrl+Alt+Backspace"_s);
}

TEST(KeyboardLayout, CaptionsKeysByWhatTheLayoutTypes)
{
    // Loading a layout by name gives nothing if the name is unknown, so the results are asserted
    // before they are dereferenced.
    const auto us = KeyboardLayout::fromNames({.layout = u"us"_s});
    const auto german = KeyboardLayout::fromNames({.layout = u"de"_s});
    const auto french = KeyboardLayout::fromNames({.layout = u"fr"_s});
    ASSERT_TRUE(us && german && french);
    EXPECT_EQ(us->keyCharacter(keyA), u"a"_s);
    // The same position types different letters: German swaps Y and Z, and French has Q where the
    // US layout has A.
    EXPECT_EQ(german->keyCharacter(keyZ), u"y"_s);
    EXPECT_EQ(french->keyCharacter(keyA), u"q"_s);
    EXPECT_EQ(german->keyCharacter(27), u"\u00df"_s);
    // Keys that type no character give nothing or a control character.
    EXPECT_EQ(us->keyCharacter(keyF5), std::nullopt);
    EXPECT_EQ(us->keyCharacter(123), std::nullopt);
    // A code far outside the key table gives nothing instead of reading past it.
    EXPECT_EQ(us->keyCharacter(10'000), std::nullopt);

    EXPECT_EQ((HotKeyCombo {keyA, shift | command}).displayText(us->lookup()), u"Shift+Super+A"_s);
    EXPECT_EQ((HotKeyCombo {keyZ, control | option}).displayText(german->lookup()), u"Ctrl+Alt+Y"_s);
    EXPECT_EQ((HotKeyCombo {27, control | option}).displayText(german->lookup()), u"Ctrl+Alt+SS"_s);
    // Return types a control character and Space a blank; keyLabel() refuses both, so the caption
    // falls back to the key's name.
    EXPECT_EQ((HotKeyCombo {36, control | command}).displayText(us->lookup()), u"Ctrl+Super+Return"_s);
    EXPECT_EQ((HotKeyCombo {49, control | command}).displayText(us->lookup()), u"Ctrl+Super+Space"_s);
    EXPECT_FALSE(KeyboardLayout::fromNames({.layout = u"no-such-layout"_s}));
}

TEST(MacKeyCodes, MapEveryNamedKeyToItsX11PositionAndBack)
{
    // Going there and back for every named key also proves that no two of them share an X11 code.
    for (quint32 code = 0; code < 128; ++code) {
        if (HotKeyCombo::keyName(code).startsWith(u"Key "_s))
            continue;
        const auto x11 = MacKeyCodes::x11KeyCode(code);
        ASSERT_TRUE(x11) << code;
        EXPECT_EQ(MacKeyCodes::macKeyCode(*x11), code);
    }
    // evdev codes plus 8: A is 38, Escape 9, F1 67, F13 191, Up 111.
    EXPECT_EQ(MacKeyCodes::x11KeyCode(keyA), 38u);
    EXPECT_EQ(MacKeyCodes::x11KeyCode(escape), 9u);
    EXPECT_EQ(MacKeyCodes::x11KeyCode(122), 67u);
    EXPECT_EQ(MacKeyCodes::x11KeyCode(keyF13), 191u);
    EXPECT_EQ(MacKeyCodes::x11KeyCode(126), 111u);
    EXPECT_EQ(MacKeyCodes::x11KeyCode(56), std::nullopt); // a modifier key is no shortcut key
    // X11 key codes start at 8, so 0 has no key. The result must be nullopt and not 0, because 0
    // is the Mac code of the A key.
    EXPECT_EQ(MacKeyCodes::macKeyCode(0), std::nullopt);
}
