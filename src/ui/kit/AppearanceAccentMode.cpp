/*
 * Turns an accent mode into its stored text and back; reading searches allAppearanceAccentModes,
 * so a new mode must join that list as well as the switch.
 */
#include "ui/kit/AppearanceAccentMode.h"

namespace nimbrel {

template <>
QString rawText<AppearanceAccentMode>(AppearanceAccentMode mode)
{
    switch (mode) {
    case AppearanceAccentMode::neutral: return QStringLiteral("neutral");
    case AppearanceAccentMode::system: return QStringLiteral("system");
    case AppearanceAccentMode::custom: return QStringLiteral("custom");
    }
    return {};
}

template <>
std::optional<AppearanceAccentMode> fromRawText<AppearanceAccentMode>(QStringView text)
{
    return caseWithRawText(text, allAppearanceAccentModes);
}

} // namespace nimbrel
