#pragma once

#include <QColor>

// The adaptive status colours that many panes use: the desktop's bright
// system tones on dark, deeper readable ones on light.
namespace nimbrel::status_colors {

QColor green(bool isDark);
QColor orange(bool isDark);
QColor red(bool isDark);

} // namespace nimbrel::status_colors
