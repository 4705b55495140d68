/*
 * Takes a snapshot of this computer's network interfaces, gathering all their addresses and, for
 * the usable IPv4 ones, where to broadcast.
 */
#include "network/DiscoveryNetwork.h"

#include <QNetworkInterface>

namespace nimbrel {

DiscoveryNetwork readDiscoveryNetwork(bool includeLoopback)
{
    DiscoveryNetwork network;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        const bool loopback = flags.testFlag(QNetworkInterface::IsLoopBack);
        const bool usable = flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning)
            && (loopback ? includeLoopback : flags.testFlag(QNetworkInterface::CanBroadcast));
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            // Added before the filter, so addresses on interfaces that are down and IPv6 addresses
            // count as our own too.
            network.ownAddresses.append(entry.ip());
            if (!usable || entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            const quint32 mask = entry.prefixLength() == 0 ? 0 : ~quint32(0) << (32 - entry.prefixLength());
            network.interfaces.append(BroadcastInterface {interface.index(), entry.ip(), entry.prefixLength(),
                                                          QHostAddress(entry.ip().toIPv4Address() | ~mask)});
        }
    }
    return network;
}

} // namespace nimbrel
