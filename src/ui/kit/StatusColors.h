#pragma once

#include "model/LinkState.h"

#include <QColor>

#include <optional>

// The adaptive status colours that many panes use: the desktop's bright
// system tones on dark, deeper readable ones on light.
namespace nimbrel::status_colors {

QColor green(bool isDark);
QColor orange(bool isDark);
QColor red(bool isDark);

// The dot beside a link's state, the same wherever it shows: green while
// connected, orange while reconnecting, none (the secondary text's) offline.
std::optional<QColor> linkDot(LinkState state, bool isDark);

} // namespace nimbrel::status_colors
