#include "model/LinkState.h"

namespace nimbrel {

LinkState linkState(bool reachable, const std::optional<QDateTime>& reconnectingSince, const QDateTime& now)
{
    if (reachable)
        return LinkState::connected;
    if (reconnectingSince && reconnectingSince->msecsTo(now) < reconnectingWindowSeconds * 1000)
        return LinkState::reconnecting;
    return LinkState::offline;
}

} // namespace nimbrel
