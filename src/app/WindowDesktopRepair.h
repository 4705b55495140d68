#pragma once

#include "base/Clock.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWindow>

#include <map>
#include <optional>

namespace nimbrel {

// A window of ours can end up on a desktop the window manager no longer has
// (a desktop number beyond its count, kept from another session or a removed
// desktop): shown by its own account, yet nowhere. When a window becomes
// active, or the program does, a titled window in that state is moved to the
// current desktop and raised, once per window until it is found on a desktop
// again. X11 only; elsewhere nothing happens.
class WindowDesktopRepair : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds checkDelay {150};
    static constexpr std::chrono::milliseconds settleDelay {300};

    explicit WindowDesktopRepair(Clock& clock, QObject* parent = nullptr);

    // The check itself, for a window that became active.
    void repair(QWindow* window);
    int attempts(WId window) const { return attempts_.value(window); }

private:
    void schedule(QWindow* window);
    void afterRepair(QPointer<QWindow> window, WId id);

    Clock& clock_;
    QHash<WId, int> attempts_;
    // One pending check and one pending settle per window; a newer one replaces it.
    std::map<WId, ClockTimerHandle> checks_;
    std::map<WId, ClockTimerHandle> settles_;
};

// The window's desktop as the window manager keeps it in _NET_WM_DESKTOP, and
// the number of desktops; none where either is not known.
struct WindowDesktop {
    quint32 desktop = 0;
    quint32 desktopCount = 0;
    bool isOnADesktop() const { return desktop == 0xFFFFFFFF || desktop < desktopCount; }
};
std::optional<WindowDesktop> windowDesktop(WId window);

} // namespace nimbrel
