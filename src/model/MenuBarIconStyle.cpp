#include "model/MenuBarIconStyle.h"

namespace nimbrel {

namespace {

struct StyleFacts {
    const char* raw;
    const char* reachable;
    const char* unreachable;
};

const StyleFacts& facts(MenuBarIconStyle style)
{
    // In the order of the enumeration.
    static constexpr StyleFacts table[] = {
        {"antenna", "antenna.radiowaves.left.and.right", "antenna.radiowaves.left.and.right.slash"},
        {"robot", "MenuBarRobot", "MenuBarRobotSlash"},
        {"phone", "iphone", "iphone.slash"},
        {"hotspot", "personalhotspot", "personalhotspot.slash"},
        {"link", "point.3.filled.connected.trianglepath.dotted", "point.3.connected.trianglepath.dotted"},
        {"dot", "circle.fill", "circle"},
    };
    static_assert(std::size(table) == allMenuBarIconStyles.size());
    return table[int(style)];
}

} // namespace

template <>
QString rawText(MenuBarIconStyle value)
{
    return QString::fromLatin1(facts(value).raw);
}

template <>
std::optional<MenuBarIconStyle> fromRawText(QStringView text)
{
    return caseWithRawText<MenuBarIconStyle>(text, allMenuBarIconStyles);
}

QString reachableSymbol(MenuBarIconStyle style)
{
    return QString::fromLatin1(facts(style).reachable);
}

QString unreachableSymbol(MenuBarIconStyle style)
{
    return QString::fromLatin1(facts(style).unreachable);
}

bool hasCustomSymbol(MenuBarIconStyle style)
{
    return style == MenuBarIconStyle::robot;
}

MenuBarIconStyle menuBarIconStyle(const Settings& settings)
{
    const auto stored = settings.text(menuBarIconStyleKey);
    if (!stored)
        return MenuBarIconStyle::robot;
    return fromRawText<MenuBarIconStyle>(*stored).value_or(MenuBarIconStyle::antenna);
}

} // namespace nimbrel
