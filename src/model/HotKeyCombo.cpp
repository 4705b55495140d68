/*
 * Decides which key combinations may serve as the shortcut, words them for display and keeps them
 * in the settings. A combination is shown as its modifier prefix and a key caption, taken from the
 * keyboard layout when a lookup yields a printable one and otherwise from the fixed name table.
 * load applies isUsable to what it reads, so a stored combination that breaks the rules counts as
 * none; save writes what it is given without that test.
 */
#include "model/HotKeyCombo.h"

#include "base/Text.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace nimbrel {

namespace {

constexpr quint32 escapeKeyCode = 53;

// F1 to F20, in order.
constexpr quint32 functionKeyCodes[] = {122, 120, 99, 118, 96, 97, 98, 100, 101, 109,
                                        103, 111, 105, 107, 113, 106, 64, 79, 80, 90};

const QHash<quint32, QString>& keyNames()
{
    static const QHash<quint32, QString> names = [] {
        QHash<quint32, QString> table {
            {0, u"A"_s},  {1, u"S"_s},  {2, u"D"_s},  {3, u"F"_s},  {4, u"H"_s},  {5, u"G"_s},  {6, u"Z"_s},
            {7, u"X"_s},  {8, u"C"_s},  {9, u"V"_s},  {11, u"B"_s}, {12, u"Q"_s}, {13, u"W"_s}, {14, u"E"_s},
            {15, u"R"_s}, {16, u"Y"_s}, {17, u"T"_s}, {31, u"O"_s}, {32, u"U"_s}, {34, u"I"_s}, {35, u"P"_s},
            {37, u"L"_s}, {38, u"J"_s}, {40, u"K"_s}, {45, u"N"_s}, {46, u"M"_s},
            {18, u"1"_s}, {19, u"2"_s}, {20, u"3"_s}, {21, u"4"_s}, {22, u"6"_s}, {23, u"5"_s}, {25, u"9"_s},
            {26, u"7"_s}, {28, u"8"_s}, {29, u"0"_s},
            {24, u"="_s}, {27, u"-"_s}, {30, u"]"_s}, {33, u"["_s}, {39, u"'"_s}, {41, u";"_s}, {42, u"\\"_s},
            {43, u","_s}, {44, u"/"_s}, {47, u"."_s}, {50, u"`"_s},
            {36, u"Return"_s}, {48, u"Tab"_s}, {49, u"Space"_s}, {51, u"Backspace"_s}, {53, u"Escape"_s},
            {76, u"Enter"_s}, {115, u"Home"_s}, {116, u"Page Up"_s}, {119, u"End"_s}, {121, u"Page Down"_s},
            {117, u"Delete"_s}, {123, u"\u2190"_s}, {124, u"\u2192"_s}, {125, u"\u2193"_s}, {126, u"\u2191"_s},
        };
        int number = 0;
        for (quint32 code : functionKeyCodes)
            table.insert(code, u"F"_s + QString::number(++number));
        return table;
    }();
    return names;
}

} // namespace

bool HotKeyCombo::isFunctionKey(quint32 code)
{
    return std::find(std::begin(functionKeyCodes), std::end(functionKeyCodes), code) != std::end(functionKeyCodes);
}

bool HotKeyCombo::isUsable() const
{
    // Tested before anything else, so that no set of modifiers makes Escape usable.
    if (keyCode == escapeKeyCode)
        return false;
    if (isFunctionKey(keyCode))
        return true;
    // Other keys need two modifiers, at least one of them control or command: control alone fails,
    // and so does a pair with neither.
    return modifiers.members().size() >= 2
        && !modifiers.isDisjoint({HotKeyModifiers::control, HotKeyModifiers::command});
}

QString HotKeyCombo::keyName(quint32 code)
{
    // A code missing from the table still gets a caption: 200 reads "Key 200".
    return keyNames().value(code, u"Key "_s + QString::number(code));
}

std::optional<QString> HotKeyCombo::keyLabel(QStringView characters)
{
    if (characters.isEmpty())
        return std::nullopt;
    const char32_t first = text::firstCodePoint(characters);
    // Control characters, and the private-use range in which some layouts
    // report function keys, arrows and other special keys.
    if (first < 0x20 || first == 0x7f || (first >= 0xf700 && first <= 0xf8ff))
        return std::nullopt;
    // White space would make an invisible caption; with no label, displayText falls back to the
    // table, where code 49 reads "Space".
    if (text::isWhiteSpace(first))
        return std::nullopt;
    return characters.toString().toUpper();
}

QString HotKeyCombo::displayText(const KeyCharacterLookup& keyCharacter) const
{
    std::optional<QString> caption;
    // The lookup may be an empty function, and calling one would throw std::bad_function_call.
    if (keyCharacter) {
        if (const auto characters = keyCharacter(keyCode))
            caption = keyLabel(*characters);
    }
    return modifiers.prefix() + caption.value_or(keyName(keyCode));
}

std::optional<HotKeyCombo> HotKeyCombo::load(const Settings& settings)
{
    // The key code decides whether a shortcut is stored at all; modifiers without it are ignored.
    if (!settings.contains(hotKeyCodeKey))
        return std::nullopt;
    const auto code = settings.integer(hotKeyCodeKey);
    // The range is checked while the value is still signed and 64 bits wide; after the conversion
    // below, -1 would be 4,294,967,295.
    if (!code || *code < 0 || *code >= 65'536)
        return std::nullopt;
    // Missing modifiers count as none, which still lets a function key load.
    const qint64 modifiers = settings.integer(hotKeyModifiersKey).value_or(0);
    // Only the four lowest bits may be set.
    if (modifiers < 0 || modifiers > 15)
        return std::nullopt;
    const HotKeyCombo combo {quint32(*code), HotKeyModifiers(quint32(modifiers))};
    if (!combo.isUsable())
        return std::nullopt;
    return combo;
}

void HotKeyCombo::save(const std::optional<HotKeyCombo>& combo, Settings& settings)
{
    if (!combo) {
        // Both entries go together, so no old modifiers remain to join a key code stored later.
        settings.remove(hotKeyCodeKey);
        settings.remove(hotKeyModifiersKey);
        return;
    }
    settings.setInteger(hotKeyCodeKey, combo->keyCode);
    settings.setInteger(hotKeyModifiersKey, combo->modifiers.rawValue());
}

} // namespace nimbrel
