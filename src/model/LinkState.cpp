/*
 * Derives the link state from its arguments alone and keeps nothing, so the result changes with
 * time only when called again.
 */
#include "model/LinkState.h"

namespace nimbrel {

LinkState linkState(bool reachable, const std::optional<std::chrono::nanoseconds>& reconnectingSince,
                    std::chrono::nanoseconds now)
{
    if (reachable)
        return LinkState::connected;
    if (reconnectingSince && now - *reconnectingSince < reconnectingWindow)
        return LinkState::reconnecting;
    return LinkState::offline;
}

} // namespace nimbrel
