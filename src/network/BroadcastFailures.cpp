#include "network/BroadcastFailures.h"

#include <cerrno>

namespace nimbrel {

std::optional<DiscoveryFailure> failureOfSend(int errorNumber, bool hasBroadcastInterface)
{
    switch (errorNumber) {
    case EPERM:
    case EACCES:
        return DiscoveryFailure::localNetworkDenied;
    case ENETDOWN:
    case ENETUNREACH:
    case EHOSTUNREACH:
        return hasBroadcastInterface ? DiscoveryFailure::localNetworkDenied : DiscoveryFailure::networkUnavailable;
    default:
        return std::nullopt;
    }
}

std::optional<DiscoveryFailure> BroadcastFailures::note(std::optional<DiscoveryFailure> round)
{
    if (!round || round != last_) {
        last_ = round;
        repeats_ = round ? 1 : 0;
        return std::nullopt;
    }
    if (++repeats_ >= 3)
        return round;
    return std::nullopt;
}

} // namespace nimbrel
