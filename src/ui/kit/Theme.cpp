/*
 * Resolves the scheme in force and picks the accent colours that go with it from the appearance
 * model.
 */
#include "ui/kit/Theme.h"

#include "ui/kit/AppearanceModel.h"

namespace nimbrel {

bool Theme::isDark() const
{
    // Tests for presence, not value: a forced false still means light.
    if (const auto forced = forcedDark_.get())
        return *forced;
    return appearance_.systemIsDark();
}

QColor Theme::accent() const
{
    return appearance_.accentColor(isDark());
}

QColor Theme::onAccent() const
{
    return appearance_.onAccentColor(isDark());
}

} // namespace nimbrel
