#pragma once

#include <QString>

// The appearance settings, as the settings window writes them.
namespace nimbrel::appearance_keys {

inline QString accentMode() { return QStringLiteral("appearance.accentMode"); }           // text, "neutral"
inline QString customHex() { return QStringLiteral("appearance.customHex"); }             // text, empty
inline QString gradientEnabled() { return QStringLiteral("appearance.gradientEnabled"); } // flag, false
inline QString gradientIntensity() { return QStringLiteral("appearance.gradientIntensity"); } // number, 0.5
inline QString useAccentForIcons() { return QStringLiteral("appearance.useAccentForIcons"); } // flag, false

inline constexpr double defaultGradientIntensity = 0.5;

} // namespace nimbrel::appearance_keys
