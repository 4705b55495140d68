#pragma once

#include "ui/kit/AppColor.h"

namespace nimbrel {

// The colours of the gradient backdrop: two accent-tinted greys corner to
// corner and the opacity of the accent glow at the top-left.
struct AppGradientPalette {
    AppColor top;
    AppColor bottom;
    double glowOpacity = 0;

    // `intensity` is used clamped into 0...1; a non-finite one (a broken
    // settings file) counts as the default strength.
    static AppGradientPalette of(const AppColor& accent, bool isDark, double intensity);

    friend bool operator==(const AppGradientPalette&, const AppGradientPalette&) = default;
};

} // namespace nimbrel
