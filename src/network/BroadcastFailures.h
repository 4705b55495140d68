#pragma once

#include "model/PairingState.h"

#include <optional>

namespace nimbrel {

// What a failed send of a broadcast means for discovery, by its error number:
// refused (EPERM, EACCES) is local network access denied; an unreachable
// network too while a broadcast-capable interface exists, else no network;
// any other error means nothing.
std::optional<DiscoveryFailure> failureOfSend(int errorNumber, bool hasBroadcastInterface);

// Counts broadcast rounds that failed: the same failure three rounds in a row
// is reported; a round that sent anything, or failed differently, starts the
// count again.
class BroadcastFailures {
public:
    // One round's outcome (nothing when it sent, or met only errors that mean
    // nothing); answers the failure to report now, if any.
    std::optional<DiscoveryFailure> note(std::optional<DiscoveryFailure> round);

private:
    std::optional<DiscoveryFailure> last_;
    int repeats_ = 0;
};

} // namespace nimbrel
