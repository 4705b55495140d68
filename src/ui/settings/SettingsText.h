#pragma once

#include "ui/kit/TextStyle.h"

namespace nimbrel::settings_text {

// The settings window's text sizes, a point above the main window's panes.
inline constexpr TextStyle header {13, QFont::DemiBold}; // section headers
inline constexpr TextStyle title {13, QFont::Normal};    // row titles, sidebar tabs
inline constexpr TextStyle detail {12, QFont::Normal};   // the version line, the tray icon's preview
inline constexpr TextStyle note {11, QFont::Normal};     // subtitles, footnotes, explanations

} // namespace nimbrel::settings_text
