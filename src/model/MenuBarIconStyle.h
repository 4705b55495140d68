#pragma once

#include "base/RawText.h"
#include "base/Settings.h"

#include <array>

namespace nimbrel {

// The look of the tray icon the user picks; the raw text is the case name.
enum class MenuBarIconStyle { antenna, robot, phone, hotspot, link, dot };

// In the order the settings offer them.
inline constexpr std::array allMenuBarIconStyles {MenuBarIconStyle::antenna, MenuBarIconStyle::robot,
                                                  MenuBarIconStyle::phone,   MenuBarIconStyle::hotspot,
                                                  MenuBarIconStyle::link,    MenuBarIconStyle::dot};

template <>
QString rawText(MenuBarIconStyle value);
template <>
std::optional<MenuBarIconStyle> fromRawText(QStringView text);

// The symbol while the phone is reachable, and otherwise.
QString reachableSymbol(MenuBarIconStyle style);
QString unreachableSymbol(MenuBarIconStyle style);
// The style's images are the app's own, not symbols of the icon set.
bool hasCustomSymbol(MenuBarIconStyle style);

inline const QString menuBarIconStyleKey = QStringLiteral("menuBarIconStyle");

// `robot` when nothing is stored, `antenna` for a stored text that is no style.
MenuBarIconStyle menuBarIconStyle(const Settings& settings);

} // namespace nimbrel
