#pragma once

#include "base/Clock.h"
#include "model/PairingState.h"
#include "platform/ServiceDiscovery.h"
#include "protocol/LocalIdentity.h"
#include "network/ContactPacer.h"
#include "network/DiscoveryNetwork.h"
#include "network/EndpointTable.h"
#include "network/MDNSDiscovery.h"
#include "network/PhoneAdmission.h"
#include "network/UDPDiscovery.h"

#include <QHostAddress>
#include <QObject>

#include <chrono>

namespace nimbrel {

struct PhoneDiscoveryOptions {
    quint16 port = UDPDiscovery::standardPort;
    bool allowLoopback = false; // tests on loopback only
};

// Finds phones on the local network, over UDP and mDNS at once, and keeps
// where each can be reached (see PhoneAdmission for who is let in). Owned and
// driven by the transport, on its thread.
//
// All of it is unauthenticated. An admitted address is a suggestion to dial,
// and the name is what the sender claims: a paired phone keeps the name from
// the identity inside its pinned link, and no sighting forgets it. When the
// paired phone is discovered, that is the moment to try a reconnect to
// `endpoints().dialTarget(id)`, nothing more. When a dial meets a certificate
// other than the pin, mark that address refused in `endpoints()`; the phone's
// other addresses stay.
class PhoneDiscovery final : public QObject {
    Q_OBJECT
public:
    using Options = PhoneDiscoveryOptions;

    // `network` is normally `[] { return readDiscoveryNetwork(false); }`.
    PhoneDiscovery(LocalIdentity identity, Clock& clock, ServiceDiscovery& services, DiscoveryNetworkReader network,
                   Options options = {}, QObject* parent = nullptr);

    // The start command (also part of reconnect-now and restore-pairing):
    // opens the socket once, begins the broadcast rounds afresh and keeps an
    // mDNS browse running. Without a socket it reports socketUnavailable and
    // starts nothing else.
    void start();
    // The stop command: broadcasts end; listening, browsing and admitting go on.
    void stopBroadcasting() { udp_.stopBroadcasting(); }

    // Hold one while dialling a phone, pairing or reconnecting: no broadcast
    // goes out meanwhile.
    [[nodiscard]] BroadcastPause pauseBroadcasts() { return udp_.pause(); }
    // Call just before each dial and wait as long as it answers, so that the
    // phone does not meet the dial with silence for coming too soon after
    // another contact.
    std::chrono::nanoseconds reserveDial(const QHostAddress& phone) { return pacer_.reserveDial(phone); }

    EndpointTable& endpoints() { return admission_.endpoints(); }
    const EndpointTable& endpoints() const { return admission_.endpoints(); }

Q_SIGNALS:
    // Once per admitted datagram or resolved service: a phone shows again
    // each time it is seen.
    void discovered(const nimbrel::DiscoveredDevice& device);
    // From the UDP side only: searching cannot work.
    void failed(nimbrel::DiscoveryFailure failure);

private:
    ContactPacer pacer_;
    UDPDiscovery udp_;
    MDNSDiscovery mdns_;
    PhoneAdmission admission_;
};

} // namespace nimbrel
