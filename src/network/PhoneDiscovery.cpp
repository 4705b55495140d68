/*
 * Wires UDP and mDNS discovery into one admission and passes its finds on as signals. start opens
 * the socket first, and both searches depend on that success.
 */
#include "network/PhoneDiscovery.h"

namespace nimbrel {

PhoneDiscovery::PhoneDiscovery(LocalIdentity identity, Clock& clock, ServiceDiscovery& services,
                               DiscoveryNetworkReader network, Options options, QObject* parent)
    : QObject(parent)
    , pacer_(clock)
    , udp_(identity, clock, pacer_, network, options.port, this)
    , mdns_(services, clock, this)
    , admission_(identity.deviceId, clock, network, options.allowLoopback, this)
{
    // Connected in the constructor, before start can open the socket, so the first datagram
    // already has a receiver.
    connect(&udp_, &UDPDiscovery::datagramReceived, &admission_, &PhoneAdmission::admitDatagram);
    connect(&udp_, &UDPDiscovery::failed, this, &PhoneDiscovery::failed);
    connect(&mdns_, &MDNSDiscovery::serviceResolved, &admission_, &PhoneAdmission::admitService);
    connect(&admission_, &PhoneAdmission::discovered, this, &PhoneDiscovery::discovered);
}

void PhoneDiscovery::start()
{
    if (!udp_.open()) {
        Q_EMIT failed(DiscoveryFailure::socketUnavailable);
        return;
    }
    udp_.startBroadcasting();
    mdns_.start();
}

} // namespace nimbrel
