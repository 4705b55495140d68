/*
 * Turns the stored accent choice into colours for painting. accent() and backdropAccent() walk the
 * same three modes and both end at neutralAccent() when the mode is neutral or the custom hex is
 * empty. onAccentColor() builds on accent(), so it judges a custom colour after its contrast has
 * been raised.
 */
#include "ui/kit/AppearanceState.h"

namespace nimbrel {

AppearanceAccentMode AppearanceState::modeOf(QStringView storedText)
{
    return fromRawText<AppearanceAccentMode>(storedText).value_or(AppearanceAccentMode::neutral);
}

AppColor AppearanceState::neutralAccent(bool isDark)
{
    return AppColor::grey(isDark ? 0.9 : 0.2);
}

AppColor AppearanceState::accent() const
{
    switch (mode) {
    case AppearanceAccentMode::system: return systemAccent;
    case AppearanceAccentMode::custom:
        if (!customHex.isEmpty())
            return AppColor::fromHex(customHex).contrastRaised(isDark);
        break;
    case AppearanceAccentMode::neutral: break;
    }
    return neutralAccent(isDark);
}

QColor AppearanceState::onAccentColor() const
{
    const AppColor fill = accent();
    // The weights add up to 1, so a grey keeps its own value: 0.9 gets the dark ink, 0.2 gets
    // white.
    const double brightness = 0.2126 * fill.r + 0.7152 * fill.g + 0.0722 * fill.b;
    return brightness > 0.6 ? AppColor::grey(0.12).toQColor() : QColor(Qt::white);
}

AppColor AppearanceState::backdropAccent() const
{
    switch (mode) {
    case AppearanceAccentMode::system: return systemAccent;
    case AppearanceAccentMode::custom:
        if (!customHex.isEmpty())
            return AppColor::fromHex(customHex);
        break;
    case AppearanceAccentMode::neutral: break;
    }
    return neutralAccent(isDark);
}

} // namespace nimbrel
