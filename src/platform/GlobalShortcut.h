#pragma once

#include <QObject>
#include <QString>

namespace nimbrel {

// One key combination as the desktop's shortcut services take it: the X11
// keycode and core modifier mask for a key grab, and the portal's trigger text
// ("CTRL+ALT+k") for a desktop that binds shortcuts itself.
struct ShortcutKeys {
    quint32 x11KeyCode = 0;
    quint32 x11Modifiers = 0;
    QString trigger;

    friend bool operator==(const ShortcutKeys&, const ShortcutKeys&) = default;
};

// Holds at most one global shortcut for the program. `activated` carries the
// window system's time of the press (0 where it gives none), which a window
// raised for it needs, or the window manager keeps the focus where it was.
class GlobalShortcut : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Drops what was bound and binds `keys`; false when the desktop refuses
    // them (another program holds the combination, or no service is there).
    virtual bool bind(const ShortcutKeys& keys) = 0;
    virtual void unbind() = 0;
    // False where a binding hears only some programs' keys (an X11 grab in a
    // Wayland session, which XWayland's windows alone reach) or none at all.
    virtual bool reachesEveryProgram() const { return true; }

Q_SIGNALS:
    void activated(quint32 serverTime);
    // A binding accepted at first was refused afterwards (an asking desktop).
    void refused();
};

} // namespace nimbrel
