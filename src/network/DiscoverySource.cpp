/*
 * Decides whether an address may belong to a discovered phone, by reducing it to plain form and
 * then testing it against a fixed table of local ranges and our own addresses.
 */
#include "network/DiscoverySource.h"

#include <array>
#include <utility>

namespace nimbrel {

namespace {

bool isLocalNetworkAddress(const QHostAddress& address)
{
    static const std::array<std::pair<QHostAddress, int>, 7> ranges {{
        {QHostAddress(QStringLiteral("10.0.0.0")), 8},
        {QHostAddress(QStringLiteral("172.16.0.0")), 12},
        {QHostAddress(QStringLiteral("192.168.0.0")), 16},
        {QHostAddress(QStringLiteral("169.254.0.0")), 16},
        {QHostAddress(QStringLiteral("100.64.0.0")), 10},
        {QHostAddress(QStringLiteral("fe80::")), 10},
        {QHostAddress(QStringLiteral("fc00::")), 7},
    }};
    for (const auto& [network, prefix] : ranges) {
        if (address.isInSubnet(network, prefix))
            return true;
    }
    return false;
}

} // namespace

bool isAdmissibleSource(const QHostAddress& address, const QList<QHostAddress>& ownAddresses, bool allowLoopback)
{
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    const QHostAddress plain = mapped ? QHostAddress(v4) : address;
    if (plain.isLoopback())
        return allowLoopback;
    return isLocalNetworkAddress(plain) && !ownAddresses.contains(plain);
}

} // namespace nimbrel
