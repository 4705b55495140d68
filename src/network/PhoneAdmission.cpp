/*
 * Filters what both discovery paths hear and records the phones that pass. Datagrams and resolved
 * services are checked by source address first, then turned into an identity, and both end in
 * admit, which checks the port and device, stores the endpoint and emits discovered. The source
 * check uses a short-lived copy of our own addresses.
 */
#include "network/PhoneAdmission.h"

#include "base/Log.h"
#include "network/DiscoveredPhone.h"
#include "network/DiscoverySource.h"
#include "network/IdentityDatagram.h"

namespace nimbrel {

namespace {
constexpr std::chrono::seconds ownAddressesLifetime {1};
}

PhoneAdmission::PhoneAdmission(QString ownDeviceId, const Clock& clock, DiscoveryNetworkReader network,
                               bool allowLoopback, QObject* parent)
    : QObject(parent)
    , ownDeviceId_(std::move(ownDeviceId))
    , clock_(clock)
    , network_(std::move(network))
    , allowLoopback_(allowLoopback)
{
}

void PhoneAdmission::admitDatagram(const QByteArray& datagram, const QHostAddress& sender)
{
    if (!isAdmissible(sender))
        return;
    const std::optional<IdentityBody> identity = decodeIdentityDatagram(datagram);
    if (!identity || !identity->tcpPort)
        return;
    qCDebug(logDiscovery) << "received kdeconnect.identity," << datagram.size() << "bytes, from" << sender;
    admit(*identity, sender, *identity->tcpPort);
}

void PhoneAdmission::admitService(const QString& serviceName, const ResolvedService& service)
{
    // Text that is not an address gives a null QHostAddress, which fails the IPv4 test along with
    // IPv6.
    const QHostAddress address(service.address);
    if (address.protocol() != QAbstractSocket::IPv4Protocol || !isAdmissible(address))
        return;
    if (const auto identity = identityFromTxtRecord(service.txt, serviceName, service.port, ownDeviceId_))
        admit(*identity, address, service.port);
}

void PhoneAdmission::admit(const IdentityBody& identity, const QHostAddress& address, qint64 tcpPort)
{
    if (!phoneLinkPorts.contains(tcpPort))
        return;
    const std::optional<DiscoveredDevice> device = discoveredDevice(identity, ownDeviceId_);
    if (!device)
        return;
    // Stored before the signal, so a directly connected listener can already look up where to
    // dial.
    endpoints_.upsert(device->id, PhoneEndpoint {address.toString(), tcpPort, identity});
    qCDebug(logDiscovery) << "admitted" << device->id << "at" << address << "port" << tcpPort;
    Q_EMIT discovered(*device);
}

bool PhoneAdmission::isAdmissible(const QHostAddress& address)
{
    const std::chrono::nanoseconds now = clock_.sinceBoot();
    // The first call always reads. After a read at 10.0 s, a check at 10.9 s reuses the list and
    // one at 11.0 s reads it again.
    if (!ownAddressesReadAt_ || now - *ownAddressesReadAt_ >= ownAddressesLifetime) {
        ownAddresses_ = network_().ownAddresses;
        ownAddressesReadAt_ = now;
    }
    return isAdmissibleSource(address, ownAddresses_, allowLoopback_);
}

} // namespace nimbrel
