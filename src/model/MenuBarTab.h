#pragma once

#include "base/RawText.h"

#include <array>

namespace nimbrel {

// The tabs of the tray panel, in the order of its tab bar; the raw text is the case name.
enum class MenuBarTab { notifications, messages, calls };

inline constexpr std::array allMenuBarTabs {MenuBarTab::notifications, MenuBarTab::messages, MenuBarTab::calls};

template <>
QString rawText(MenuBarTab value);
template <>
std::optional<MenuBarTab> fromRawText(QStringView text);

} // namespace nimbrel
