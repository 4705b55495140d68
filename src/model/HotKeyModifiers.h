#pragma once

#include <QList>
#include <QString>

#include <initializer_list>

namespace nimbrel {

// The modifier keys of a global shortcut, as bits of one stored value.
// Option is Alt and Command is Super on this desktop.
class HotKeyModifiers {
public:
    static const HotKeyModifiers control; // 1
    static const HotKeyModifiers option;  // 2
    static const HotKeyModifiers shift;   // 4
    static const HotKeyModifiers command; // 8

    constexpr HotKeyModifiers() = default;
    constexpr explicit HotKeyModifiers(quint32 rawValue) : rawValue_(rawValue) {}
    constexpr HotKeyModifiers(std::initializer_list<HotKeyModifiers> members)
    {
        for (HotKeyModifiers member : members)
            rawValue_ |= member.rawValue_;
    }

    // The modifiers held in a Qt key event; keypad and group switch are ignored.
    static HotKeyModifiers fromQt(Qt::KeyboardModifiers modifiers);

    constexpr quint32 rawValue() const { return rawValue_; }

    friend constexpr HotKeyModifiers operator|(HotKeyModifiers a, HotKeyModifiers b) // union
    {
        return HotKeyModifiers(a.rawValue_ | b.rawValue_);
    }
    friend constexpr HotKeyModifiers operator&(HotKeyModifiers a, HotKeyModifiers b) // intersection
    {
        return HotKeyModifiers(a.rawValue_ & b.rawValue_);
    }
    friend constexpr HotKeyModifiers operator-(HotKeyModifiers a, HotKeyModifiers b) // difference
    {
        return HotKeyModifiers(a.rawValue_ & ~b.rawValue_);
    }
    friend constexpr HotKeyModifiers operator^(HotKeyModifiers a, HotKeyModifiers b) // symmetric difference
    {
        return HotKeyModifiers(a.rawValue_ ^ b.rawValue_);
    }
    friend constexpr bool operator==(HotKeyModifiers, HotKeyModifiers) = default;

    constexpr void insert(HotKeyModifiers members) { rawValue_ |= members.rawValue_; }
    constexpr void remove(HotKeyModifiers members) { rawValue_ &= ~members.rawValue_; }
    constexpr bool contains(HotKeyModifiers members) const
    {
        return (rawValue_ & members.rawValue_) == members.rawValue_;
    }
    constexpr bool isEmpty() const { return rawValue_ == 0; }
    constexpr bool isDisjoint(HotKeyModifiers other) const { return (rawValue_ & other.rawValue_) == 0; }

    // The one-member sets held, in the order control, option, shift, command.
    QList<HotKeyModifiers> members() const;

    // "Ctrl+Alt+Shift+Super+" for the members held, in that order.
    QString prefix() const;

    // The X11 core modifier mask for a key grab: Control, Mod1 (Alt), Shift and Mod4 (Super).
    quint32 x11Mask() const;

private:
    quint32 rawValue_ = 0;
};

inline constexpr HotKeyModifiers HotKeyModifiers::control {1};
inline constexpr HotKeyModifiers HotKeyModifiers::option {2};
inline constexpr HotKeyModifiers HotKeyModifiers::shift {4};
inline constexpr HotKeyModifiers HotKeyModifiers::command {8};

} // namespace nimbrel
