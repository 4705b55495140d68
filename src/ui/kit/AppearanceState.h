#pragma once

#include "ui/kit/AppColor.h"
#include "ui/kit/AppearanceAccentMode.h"

#include <QColor>
#include <QString>

namespace nimbrel {

// The appearance settings resolved for one colour scheme: what every surface
// reads to pick its accent, its on-accent colour and its backdrop.
struct AppearanceState {
    AppearanceAccentMode mode = AppearanceAccentMode::neutral;
    QString customHex;
    bool isDark = false;
    bool gradientEnabled = false;
    double gradientIntensity = 0;
    AppColor systemAccent; // the desktop's accent colour

    // Any text but "system" and "custom" reads as neutral.
    static AppearanceAccentMode modeOf(QStringView storedText);
    // The neutral accent: grey 0.9 on dark, 0.2 on light.
    static AppColor neutralAccent(bool isDark);

    // The accent, contrast-raised when custom.
    AppColor accent() const;
    QColor tintColor() const { return accent().toQColor(); }
    // Grey 0.12 on an accent brighter than 0.6 (sRGB-weighted, not linear), else white.
    QColor onAccentColor() const;
    // The colour that tints a gradient: a custom colour as entered, never raised.
    AppColor backdropAccent() const;

    friend bool operator==(const AppearanceState&, const AppearanceState&) = default;
};

} // namespace nimbrel
