#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

struct xkb_keymap;

namespace nimbrel {

// What a key types with no modifier held, by its Mac key code; nothing when
// the layout gives no character. The shortcut texts take one of these, so
// they can be captioned where no layout is available.
using KeyCharacterLookup = std::function<std::optional<QString>(quint32 macKeyCode)>;

// A keyboard layout compiled by xkbcommon: from the keymap the desktop uses
// now (platform/KeymapSource.h), or from rule names, left empty xkbcommon's
// defaults (XKB_DEFAULT_LAYOUT and its siblings, else "us").
class KeyboardLayout {
public:
    struct Names {
        QString rules;
        QString model;
        QString layout;
        QString variant;
        QString options;
    };

    // Nothing when xkbcommon cannot compile the names.
    static std::optional<KeyboardLayout> fromNames(const Names& names = {});
    // The keymap in xkbcommon's text form, typing in its layout of index
    // `layout` (the first where it has no such layout); nothing when the text
    // does not compile.
    static std::optional<KeyboardLayout> fromKeymap(const QByteArray& text, quint32 layout = 0);

    // The text the layout types for the key at its base level, at most 8 UTF-16 code units; nothing for a key it leaves empty.
    std::optional<QString> keyCharacter(quint32 macKeyCode) const;

    KeyCharacterLookup lookup() const;

private:
    KeyboardLayout(xkb_keymap* keymap, quint32 layout);

    std::shared_ptr<xkb_keymap> keymap_;
    quint32 layout_ = 0;
};

} // namespace nimbrel
