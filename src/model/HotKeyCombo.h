#pragma once

#include "base/Settings.h"
#include "model/HotKeyModifiers.h"
#include "model/KeyboardLayout.h"

#include <optional>

namespace nimbrel {

// The global shortcut that brings the app to the front: a key, by its Mac
// virtual key code, and the modifiers held with it.
struct HotKeyCombo {
    quint32 keyCode = 0;
    HotKeyModifiers modifiers;

    friend bool operator==(const HotKeyCombo&, const HotKeyCombo&) = default;

    // Not Escape, and either a function key (F1 to F20) with any modifiers, or
    // at least two modifiers of which one is Control or Command: a shortcut
    // must not steal a key that other apps type with.
    bool isUsable() const;

    static bool isFunctionKey(quint32 keyCode);

    // The key's name from the fixed table, or "Key " and the code.
    static QString keyName(quint32 keyCode);

    // A caption from what the layout types for the key: upper-cased, and
    // nothing for an empty, control, private-use or white-space character.
    static std::optional<QString> keyLabel(QStringView characters);

    // The modifiers and the key's caption, "Ctrl+Alt+K" or "Shift+Super+F5". The key
    // is captioned by what `keyCharacter` says it types, else by its name.
    QString displayText(const KeyCharacterLookup& keyCharacter) const;

    // The saved shortcut, when there is one and it is usable; a stored value
    // that is out of range or unusable is left in place and not used.
    static std::optional<HotKeyCombo> load(const Settings& settings);
    // Stores the shortcut, or removes the saved one.
    static void save(const std::optional<HotKeyCombo>& combo, Settings& settings);
};

inline const QString hotKeyCodeKey = QStringLiteral("openNimbrelShortcutKeyCode");
inline const QString hotKeyModifiersKey = QStringLiteral("openNimbrelShortcutModifiers");

} // namespace nimbrel
