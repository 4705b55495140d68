/*
 * Keeps one global shortcut in step with the stored setting. apply() releases what is held, reads
 * the setting, converts it to the forms the binding takes and records the outcome in bound_ and
 * refused_. Setting the started or paused flag binds and releases nothing by itself: apply() must
 * be called afterwards.
 */
#include "ui/common/OpenShortcutController.h"

#include "model/HotKeyCombo.h"
#include "model/MacKeyCodes.h"

#include <QMetaObject>

namespace nimbrel {

OpenShortcutController::OpenShortcutController(GlobalShortcut& shortcut, const Settings& settings,
                                               std::function<void(quint32)> open, QObject* parent)
    : QObject(parent)
    , shortcut_(shortcut)
    , settings_(settings)
    , open_(std::move(open))
{
    connect(&shortcut_, &GlobalShortcut::activated, this, [this](quint32 time) {
        if (bound_)
            open_(time);
    });
    connect(&shortcut_, &GlobalShortcut::refused, this, [this] {
        // A refusal can arrive after bind() has returned true, and then undoes it; one that comes
        // while nothing is held changes nothing.
        if (!bound_)
            return;
        bound_ = false;
        refused_.set(true);
        announce();
    });
}

void OpenShortcutController::apply()
{
    // Released before any condition is tested, so pausing or clearing the setting leaves nothing
    // held.
    if (bound_)
        shortcut_.unbind();
    bound_ = false;
    bool refused = false;
    if (started_ && !paused_) {
        // Nothing is loaded both when no shortcut is stored and when the stored one is unusable;
        // the else branch tells them apart by the presence of both keys.
        if (const auto combo = HotKeyCombo::load(settings_)) {
            const auto keyCode = MacKeyCodes::x11KeyCode(combo->keyCode);
            // A key without an X11 code never reaches bind() and counts as refused.
            bound_ = keyCode
                && shortcut_.bind({.x11KeyCode = *keyCode,
                                   .x11Modifiers = combo->modifiers.x11Mask(),
                                   .trigger = portalTrigger(combo->keyCode, combo->modifiers.rawValue())});
            refused = !bound_;
        } else {
            // A stored value that is no usable shortcut is refused as well.
            refused = settings_.contains(hotKeyCodeKey) && settings_.contains(hotKeyModifiersKey);
        }
    }
    refused_.set(refused);
    announce();
}

void OpenShortcutController::announce()
{
    // Queued, so listeners run after the caller has finished, and one that calls apply() does not
    // re-enter it.
    QMetaObject::invokeMethod(this, &OpenShortcutController::changed, Qt::QueuedConnection);
}

// Modifiers 5 (1 + 4) with a key named "A" give "CTRL+SHIFT+a"; a key named "Page Up" loses its
// space and becomes "PageUp".
QString OpenShortcutController::portalTrigger(quint32 macKeyCode, quint32 modifiers)
{
    // The portal's form: modifiers by their names, then the key's name.
    static constexpr std::pair<quint32, const char*> names[] = {{1, "CTRL"}, {2, "ALT"}, {4, "SHIFT"}, {8, "LOGO"}};
    QString trigger;
    for (const auto& [bit, name] : names) {
        if (modifiers & bit)
            trigger += QLatin1String(name) + u'+';
    }
    QString key = HotKeyCombo::keyName(macKeyCode);
    if (key.size() == 1)
        key = key.toLower();
    return trigger + key.remove(u' ');
}

} // namespace nimbrel
