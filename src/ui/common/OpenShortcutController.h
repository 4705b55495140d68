#pragma once

#include "base/Observation.h"
#include "base/Settings.h"
#include "platform/GlobalShortcut.h"

#include <QObject>

#include <functional>

namespace nimbrel {

// The one global shortcut that brings the main window forward: it binds the
// stored shortcut when asked, never before the program has started, and holds
// nothing while the recorder records, so the keys reach the recorder.
class OpenShortcutController : public QObject {
    Q_OBJECT
public:
    // `open` raises the main window for a press at the window system's time.
    OpenShortcutController(GlobalShortcut& shortcut, const Settings& settings, std::function<void(quint32)> open,
                           QObject* parent = nullptr);

    // Set once by the program when it has started.
    void setStarted(bool started) { started_ = started; }
    bool started() const { return started_; }
    // Set by the recorder while it records.
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }
    // A stored shortcut the desktop would not bind, as of the last apply;
    // read in a binding it follows.
    bool refused() const { return refused_.get(); }
    bool isBound() const { return bound_; }
    // False where the desktop lets the shortcut hear only some programs, or none.
    bool reachesEveryProgram() const { return shortcut_.reachesEveryProgram(); }

    // Drops the shortcut held and binds the stored one when started and not
    // paused; `changed` follows on the next turn either way.
    void apply();

    // The trigger text the desktop portal takes for the shortcut.
    static QString portalTrigger(quint32 macKeyCode, quint32 modifiers);

Q_SIGNALS:
    void changed();

private:
    void announce();

    GlobalShortcut& shortcut_;
    const Settings& settings_;
    std::function<void(quint32)> open_;
    bool started_ = false;
    bool paused_ = false;
    bool bound_ = false;
    Observable<bool> refused_ {false};
};

} // namespace nimbrel
