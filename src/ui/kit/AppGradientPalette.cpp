/*
 * Mixes the accent into fixed greys, more strongly at the top than at the bottom, in shares that
 * scale with the strength.
 */
#include "ui/kit/AppGradientPalette.h"

#include "ui/kit/AppearanceKeys.h"

#include <algorithm>
#include <cmath>

namespace nimbrel {

AppGradientPalette AppGradientPalette::of(const AppColor& accent, bool isDark, double intensity)
{
    const double t = std::isfinite(intensity) ? std::clamp(intensity, 0.0, 1.0)
                                              : appearance_keys::defaultGradientIntensity;
    // At strength 0.5 on dark, the top takes 0.26 of the accent, the bottom 0.08, and the glow's
    // opacity is 0.21.
    if (isDark)
        return {AppColor {0.035, 0.05, 0.066}.mixed(accent, 0.52 * t),
                AppColor {0.055, 0.066, 0.086}.mixed(accent, 0.16 * t), 0.42 * t};
    return {AppColor {0.958, 0.974, 0.984}.mixed(accent, 0.44 * t),
            AppColor {0.925, 0.945, 0.965}.mixed(accent, 0.14 * t), 0.32 * t};
}

} // namespace nimbrel
