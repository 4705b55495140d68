#pragma once

#include "ui/kit/AppColor.h"

#include <QString>

#include <array>
#include <optional>

namespace nimbrel {

// The settings pages, in the sidebar's order; the raw text is the case name.
enum class SettingsTab { appearance, general, notifications, calls, about };

inline constexpr std::array allSettingsTabs {SettingsTab::appearance, SettingsTab::general,
                                             SettingsTab::notifications, SettingsTab::calls, SettingsTab::about};

QString rawText(SettingsTab tab);
std::optional<SettingsTab> settingsTabFromRaw(const QString& raw);
QString settingsTabTitle(SettingsTab tab);
QString settingsTabSymbol(SettingsTab tab);
// The tab's own tile colour, before the tile's mix toward grey.
AppColor settingsTabColour(SettingsTab tab);

} // namespace nimbrel
