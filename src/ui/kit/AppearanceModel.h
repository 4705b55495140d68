#pragma once

#include "base/Observation.h"
#include "ui/kit/AppearanceState.h"

#include <QObject>

namespace nimbrel {

class ObservedSettings;
class SystemAppearance;

// The accent choice in memory, one per program. It follows the settings store
// (a change from any window reaches every window), and the settings window
// writes through it. A view that calls these functions inside a binding
// redraws when the choice, the gradient settings or the desktop's look change.
class AppearanceModel : public QObject {
    Q_OBJECT
public:
    AppearanceModel(ObservedSettings& settings, SystemAppearance& system, QObject* parent = nullptr);

    QString accentMode() const { return accentMode_.get(); }
    QString customHex() const { return customHex_.get(); }
    // In memory only; an equal text notifies nobody.
    void setAccentMode(const QString& mode) { accentMode_.set(mode); }
    void setCustomHex(const QString& hex) { customHex_.set(hex); }

    // The settings window's two writes: a picked colour selects the custom
    // mode; a mode choice keeps the last custom colour for later.
    void chooseCustomHex(const QString& hex);
    void chooseMode(AppearanceAccentMode mode);

    bool systemIsDark() const;
    AppearanceState state(bool isDark) const;
    QColor accentColor(bool isDark) const { return accentState(isDark).tintColor(); }
    QColor onAccentColor(bool isDark) const { return accentState(isDark).onAccentColor(); }
    bool gradientEnabled() const;
    // The stored strength; a missing or unreadable one (NaN included) is the default.
    double gradientIntensity() const;

private:
    // The state without the gradient's settings, which no accent depends on:
    // every view reads its accent, and would then follow the gradient too.
    AppearanceState accentState(bool isDark) const;

    ObservedSettings& settings_;
    SystemAppearance& system_;
    Observable<QString> accentMode_;
    Observable<QString> customHex_;
};

} // namespace nimbrel
