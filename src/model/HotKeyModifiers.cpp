/*
 * Translates a modifier set between its stored bits and outside forms: Qt event flags coming in,
 * and one-member sets, a caption prefix or an X11 mask going out. The outgoing conversions walk
 * one shared table, so its row order decides the order of the list and the caption.
 */
#include "model/HotKeyModifiers.h"

namespace nimbrel {

namespace {

struct Member {
    HotKeyModifiers set;
    const char* name; // as this desktop shows it

    quint32 x11Mask;
};

// In display order.
constexpr Member allMembers[] = {
    {HotKeyModifiers::control, "Ctrl", 1u << 2}, // ControlMask
    {HotKeyModifiers::option, "Alt", 1u << 3},   // Mod1Mask
    {HotKeyModifiers::shift, "Shift", 1u << 0},  // ShiftMask
    {HotKeyModifiers::command, "Super", 1u << 6}, // Mod4Mask
};

} // namespace

HotKeyModifiers HotKeyModifiers::fromQt(Qt::KeyboardModifiers modifiers)
{
    HotKeyModifiers set;
    if (modifiers & Qt::ControlModifier)
        set.insert(control);
    if (modifiers & Qt::AltModifier)
        set.insert(option);
    if (modifiers & Qt::ShiftModifier)
        set.insert(shift);
    if (modifiers & Qt::MetaModifier)
        set.insert(command);
    return set;
}

// Bits above 8 match no row, so a raw value of 16 gives an empty list although isEmpty() is false.
QList<HotKeyModifiers> HotKeyModifiers::members() const
{
    QList<HotKeyModifiers> list;
    for (const Member& member : allMembers) {
        if (contains(member.set))
            list.append(member.set);
    }
    return list;
}

QString HotKeyModifiers::prefix() const
{
    QString text;
    for (const Member& member : allMembers) {
        if (contains(member.set))
            text += QLatin1String(member.name) + u'+';
    }
    return text;
}

// Option with shift is stored as 2 | 4 = 6, but its mask is 8 | 1 = 9, so the two values are not
// interchangeable.
quint32 HotKeyModifiers::x11Mask() const
{
    quint32 mask = 0;
    for (const Member& member : allMembers) {
        if (contains(member.set))
            mask |= member.x11Mask;
    }
    return mask;
}

} // namespace nimbrel
