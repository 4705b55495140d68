#pragma once

#include "platform/GlobalShortcut.h"

#include <QAbstractNativeEventFilter>

#include <optional>

struct xcb_connection_t;

namespace nimbrel {

// The shortcut as a passive grab of the key on the root window, taken once
// for each state of Caps Lock and Num Lock so it fires with either on. A grab
// another client holds already is refused, and nothing of ours stays grabbed.
// Presses arrive through Qt's own connection to the display.
class X11KeyGrab final : public GlobalShortcut, private QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Null off X11: every bind is refused. In a Wayland session the display is
    // XWayland's, so `everyProgram` is false: the grab hears only its windows.
    explicit X11KeyGrab(xcb_connection_t* connection, bool everyProgram = true, QObject* parent = nullptr);
    ~X11KeyGrab() override;

    bool bind(const ShortcutKeys& keys) override;
    void unbind() override;
    bool isBound() const { return bound_.has_value(); }
    bool reachesEveryProgram() const override { return connection_ != nullptr && everyProgram_; }

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    void ungrab(const ShortcutKeys& keys, int lockStates);

    xcb_connection_t* connection_;
    bool everyProgram_;
    quint32 root_ = 0;
    std::optional<ShortcutKeys> bound_;
};

} // namespace nimbrel
