#pragma once

#include <QHostAddress>
#include <QList>

#include <functional>

namespace nimbrel {

// An up IPv4 interface that discovery broadcasts on.
struct BroadcastInterface {
    int index = 0;
    QHostAddress address;
    int prefixLength = 0;
    QHostAddress broadcast; // the subnet's directed broadcast

    friend bool operator==(const BroadcastInterface&, const BroadcastInterface&) = default;
};

// What discovery needs to know of this computer's network.
struct DiscoveryNetwork {
    QList<BroadcastInterface> interfaces;
    QList<QHostAddress> ownAddresses; // every address of every interface

    friend bool operator==(const DiscoveryNetwork&, const DiscoveryNetwork&) = default;
};

// Read afresh on each call; tests hand in their own.
using DiscoveryNetworkReader = std::function<DiscoveryNetwork()>;

// The interfaces that are up, running and broadcast-capable, never loopback
// unless asked for (then loopback too), and all our addresses.
DiscoveryNetwork readDiscoveryNetwork(bool includeLoopback);

} // namespace nimbrel
