/*
 * Compiles a keymap with xkbcommon and answers which text a key types in one of its layouts. Both
 * factories build a short-lived context, compile, and hand the keymap to the private constructor,
 * which takes over its reference. Copies of a layout share that keymap, which is released with the
 * last of them.
 */
#include "model/KeyboardLayout.h"

#include "model/MacKeyCodes.h"

#include <xkbcommon/xkbcommon.h>

namespace nimbrel {

namespace {

// Empty names are left to xkbcommon's defaults.
const char* orNull(const QByteArray& name)
{
    return name.isEmpty() ? nullptr : name.constData();
}

using Context = std::unique_ptr<xkb_context, decltype(&xkb_context_unref)>;

Context newContext()
{
    return Context(xkb_context_new(XKB_CONTEXT_NO_FLAGS), &xkb_context_unref);
}

} // namespace

// The keymap must not be null, as it is queried right away; the factories check it first. An index
// beyond the last layout falls back to 0.
KeyboardLayout::KeyboardLayout(xkb_keymap* keymap, quint32 layout)
    : keymap_(keymap, &xkb_keymap_unref)
    , layout_(layout < xkb_keymap_num_layouts(keymap) ? layout : 0)
{
}

std::optional<KeyboardLayout> KeyboardLayout::fromNames(const Names& names)
{
    const Context context = newContext();
    if (!context)
        return std::nullopt;
    // These arrays must stay alive until the keymap is compiled, because the rule names only point
    // into them.
    const QByteArray rules = names.rules.toUtf8();
    const QByteArray model = names.model.toUtf8();
    const QByteArray layout = names.layout.toUtf8();
    const QByteArray variant = names.variant.toUtf8();
    const QByteArray options = names.options.toUtf8();
    const xkb_rule_names ruleNames {orNull(rules), orNull(model), orNull(layout), orNull(variant), orNull(options)};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context.get(), &ruleNames, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap)
        return std::nullopt;
    return KeyboardLayout(keymap, 0);
}

std::optional<KeyboardLayout> KeyboardLayout::fromKeymap(const QByteArray& text, quint32 layout)
{
    const Context context = newContext();
    if (!context)
        return std::nullopt;
    xkb_keymap* keymap = xkb_keymap_new_from_buffer(context.get(), text.constData(), size_t(text.size()),
                                                    XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap)
        return std::nullopt;
    return KeyboardLayout(keymap, layout);
}

std::optional<QString> KeyboardLayout::keyCharacter(quint32 macKeyCode) const
{
    const auto keycode = MacKeyCodes::x11KeyCode(macKeyCode);
    if (!keycode)
        return std::nullopt;
    const xkb_keysym_t* symbols = nullptr;
    // Level 0 is the level without modifiers. The array belongs to the keymap and is not freed
    // here; when a key has several symbols, only the first is used.
    const int count = xkb_keymap_key_get_syms_by_level(keymap_.get(), *keycode, layout_, 0, &symbols);
    if (count < 1)
        return std::nullopt;
    char utf8[64] = {};
    if (xkb_keysym_to_utf8(symbols[0], utf8, sizeof utf8) <= 1) // the count includes the terminating zero
        return std::nullopt;
    QString text = QString::fromUtf8(utf8);
    // The cut must not split a surrogate pair: if unit 7 opens one, 7 units are kept instead of 8.
    if (text.size() > 8)
        text.truncate(text[7].isHighSurrogate() ? 7 : 8);
    return text;
}

KeyCharacterLookup KeyboardLayout::lookup() const
{
    // Captures a copy of the layout, so the function stays usable after this object is gone.
    return [layout = *this](quint32 macKeyCode) { return layout.keyCharacter(macKeyCode); };
}

} // namespace nimbrel
