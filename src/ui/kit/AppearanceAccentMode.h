#pragma once

#include "base/RawText.h"

namespace nimbrel {

// How the accent colour is chosen; stored as its raw text.
enum class AppearanceAccentMode { neutral, system, custom };

inline constexpr std::array allAppearanceAccentModes {AppearanceAccentMode::neutral, AppearanceAccentMode::system,
                                                      AppearanceAccentMode::custom};

template <> QString rawText<AppearanceAccentMode>(AppearanceAccentMode mode);
template <> std::optional<AppearanceAccentMode> fromRawText<AppearanceAccentMode>(QStringView text);

} // namespace nimbrel
