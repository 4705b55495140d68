#pragma once

#include <QDateTime>
#include <optional>

namespace nimbrel {

// The phone link as people see it.
enum class LinkState {
    connected,    // reachable over the control link
    reconnecting, // unreachable, and trying to get it back began less than 236 s ago
    offline,      // unreachable, and no attempt is under way or it began 236 s ago or longer
};

// How long an unreachable phone counts as reconnecting.
inline constexpr qint64 reconnectingWindowSeconds = 236;

LinkState linkState(bool reachable, const std::optional<QDateTime>& reconnectingSince, const QDateTime& now);

} // namespace nimbrel
