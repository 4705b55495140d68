/*
 * Chooses between two fixed shades of each status colour by the caller's isDark flag and maps a
 * link state onto them, with offline leaving the switch to return no colour at all.
 */
#include "ui/kit/StatusColors.h"

namespace nimbrel::status_colors {

QColor green(bool isDark)
{
    return isDark ? QColor(48, 209, 88) : QColor(28, 125, 52);
}

QColor orange(bool isDark)
{
    return isDark ? QColor(255, 159, 10) : QColor(168, 84, 0);
}

QColor red(bool isDark)
{
    return isDark ? QColor(255, 69, 58) : QColor(215, 0, 21);
}

std::optional<QColor> linkDot(LinkState state, bool isDark)
{
    switch (state) {
    case LinkState::connected: return green(isDark);
    case LinkState::reconnecting: return orange(isDark);
    case LinkState::offline: break;
    }
    return std::nullopt;
}

} // namespace nimbrel::status_colors
