#pragma once

#include <chrono>
#include <optional>

namespace nimbrel {

// The phone link as people see it.
enum class LinkState {
    connected,    // reachable over the control link
    reconnecting, // unreachable, and trying to get it back began less than 236 s ago
    offline,      // unreachable, and no attempt is under way or it began 236 s ago or longer
};

// How long an unreachable phone counts as reconnecting.
inline constexpr std::chrono::seconds reconnectingWindow {236};

// Both times are on the clock that counts through suspend and never goes
// back (Clock::sinceBoot), so setting the wall clock changes nothing.
LinkState linkState(bool reachable, const std::optional<std::chrono::nanoseconds>& reconnectingSince,
                    std::chrono::nanoseconds now);

} // namespace nimbrel
