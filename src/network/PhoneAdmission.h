#pragma once

#include "base/Clock.h"
#include "model/PairingState.h"
#include "platform/ServiceDiscovery.h"
#include "network/DiscoveryNetwork.h"
#include "network/EndpointTable.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>

#include <chrono>
#include <optional>

namespace nimbrel {

// The one admission that both discovery paths end in. The source must be a
// local-network address that is not ours (isAdmissibleSource), the TCP port
// within 1716 to 1764, and the identity a phone or tablet with a valid id and
// a name; the phone then lands in the endpoint table and is reported.
class PhoneAdmission final : public QObject {
    Q_OBJECT
public:
    PhoneAdmission(QString ownDeviceId, const Clock& clock, DiscoveryNetworkReader network, bool allowLoopback,
                   QObject* parent = nullptr);

    // A UDP datagram, as it arrived: checked by its source before it is read.
    void admitDatagram(const QByteArray& datagram, const QHostAddress& sender);
    // A resolved mDNS service: its identity comes from the TXT record.
    void admitService(const QString& serviceName, const ResolvedService& service);

    EndpointTable& endpoints() { return endpoints_; }
    const EndpointTable& endpoints() const { return endpoints_; }

Q_SIGNALS:
    void discovered(const nimbrel::DiscoveredDevice& device);

private:
    void admit(const IdentityBody& identity, const QHostAddress& address, qint64 tcpPort);
    bool isAdmissible(const QHostAddress& address);

    const QString ownDeviceId_;
    const Clock& clock_;
    const DiscoveryNetworkReader network_;
    const bool allowLoopback_;
    EndpointTable endpoints_;
    // Read at most once a second, so that a flood does not read the
    // interfaces for every datagram.
    QList<QHostAddress> ownAddresses_;
    std::optional<std::chrono::nanoseconds> ownAddressesReadAt_;
};

} // namespace nimbrel
