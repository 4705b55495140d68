#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace nimbrel {

// One IPv4 address of a network interface, with what decides whether the
// phone can be on its network.
struct InterfaceAddress {
    QString interfaceName;
    quint32 address = 0; // host byte order
    int prefixLength = 0;
    bool up = false;
    bool running = false;
    bool broadcast = false;
    bool loopback = false;
    bool backedByDevice = false;      // a real adapter, not a bridge, VPN or veth
    bool carriesDefaultRoute = false; // the main table's default route leaves through it

    friend bool operator==(const InterfaceAddress&, const InterfaceAddress&) = default;
};

// The network this computer shares with a phone on the same Wi-Fi.
struct LocalNetwork {
    quint32 address = 0; // host byte order
    int prefixLength = 24;

    // What a person compares with the phone's address: the fixed parts and
    // "x" for each free part on a /8, /16 or /24 ("192.168.1.x"), else the
    // network in CIDR form ("192.168.4.0/22").
    QString text() const;

    friend bool operator==(const LocalNetwork&, const LocalNetwork&) = default;
};

// The address to name among up, running, broadcast IPv4 interfaces other than
// loopback: the default route's interface first, else the first backed by a
// device; none when neither exists (only a VPN, a bridge or a veth).
std::optional<LocalNetwork> localNetworkOf(const QList<InterfaceAddress>& table);

} // namespace nimbrel
