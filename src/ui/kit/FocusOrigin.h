#pragma once

#include <Qt>

namespace nimbrel {

// Where a text control's focus came from. Only a Tab, Backtab or shortcut
// shows a ring: a click, or the window's first focus, shows the caret alone,
// and a click takes the ring away.
// A window coming back or a menu closing gives the focus back as it was.
class FocusOrigin {
public:
    void focusIn(Qt::FocusReason reason)
    {
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return;
        fromKeyboard_ = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || reason == Qt::ShortcutFocusReason;
    }
    // A click into the control it already focused.
    void clicked() { fromKeyboard_ = false; }
    bool fromKeyboard() const { return fromKeyboard_; }

private:
    bool fromKeyboard_ = false;
};

} // namespace nimbrel
