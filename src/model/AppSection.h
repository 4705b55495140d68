#pragma once

#include "base/RawText.h"

#include <QString>

#include <array>
#include <optional>
#include <span>

namespace nimbrel {

// The nine sections of the main window, in declaration order.
enum class AppSection {
    pairing,
    notifications,
    messages,
    calls,
    media,
    clipboard,
    files,
    photos,
    contacts,
};

inline constexpr std::array allAppSections {AppSection::pairing,   AppSection::notifications, AppSection::messages,
                                            AppSection::calls,     AppSection::media,         AppSection::clipboard,
                                            AppSection::files,     AppSection::photos,        AppSection::contacts};

template <>
QString rawText(AppSection section);
template <>
std::optional<AppSection> fromRawText(QStringView text);

// The English title: the sidebar label, its accessible name and the menu command.
QString appSectionTitle(AppSection section);
// The symbol name drawn as the section's icon.
QString appSectionSymbol(AppSection section);

struct AppSectionGroup {
    QString title;
    std::span<const AppSection> sections;
};

// The sidebar's titled groups, in order; pairing is in none.
std::span<const AppSectionGroup> appSectionGroups();
// The eight sections in sidebar order: their 1-based positions are the command keys.
std::span<const AppSection> sidebarOrderedSections();
// The section's command key 1...8; none for pairing.
std::optional<int> appSectionCommandKey(AppSection section);

} // namespace nimbrel
