#pragma once

#include "model/DeviceStatus.h"

#include <QList>
#include <QString>

#include <variant>

namespace nimbrel {

// One phone that discovery found, identified by `id`.
struct DiscoveredDevice {
    QString id;
    QString name;
    QString maker; // a short label shown beside the name

    friend bool operator==(const DiscoveredDevice&, const DiscoveredDevice&) = default;
};

enum class PairingFailure {
    rejected, // the phone declined
    timedOut, // no answer in time
};

enum class DiscoveryFailure {
    localNetworkDenied, // the system denies access to the local network
    socketUnavailable,  // no discovery socket, or no announcement could be built
    networkUnavailable, // the network is down or unreachable
};

namespace pairing_state {
// Discovery runs; the phones found so far, in the order found (at most 32).
struct Searching {
    QList<DiscoveredDevice> devices;
    friend bool operator==(const Searching&, const Searching&) = default;
};
// Discovery failed before any phone was found.
struct SearchFailed {
    DiscoveryFailure failure = DiscoveryFailure::socketUnavailable;
    friend bool operator==(const SearchFailed&, const SearchFailed&) = default;
};
// The user picked this phone and is asked to confirm.
struct Confirming {
    DiscoveredDevice device;
    friend bool operator==(const Confirming&, const Confirming&) = default;
};
// A pair request to this phone is out. While the phone asks its user, both
// screens show the same verification key; empty until it is known.
struct Pairing {
    DiscoveredDevice device;
    QString verificationKey;
    friend bool operator==(const Pairing&, const Pairing&) = default;
};
// The phone accepted, with its status as reported then.
struct Paired {
    DeviceStatus status;
    friend bool operator==(const Paired&, const Paired&) = default;
};
// The phone refused or did not answer in time.
struct Failed {
    PairingFailure failure = PairingFailure::rejected;
    friend bool operator==(const Failed&, const Failed&) = default;
};
// Nothing under way.
struct Idle {
    friend bool operator==(const Idle&, const Idle&) = default;
};
} // namespace pairing_state

// Where the pairing conversation stands.
using PairingState = std::variant<pairing_state::Searching, pairing_state::SearchFailed, pairing_state::Confirming,
                                  pairing_state::Pairing, pairing_state::Paired, pairing_state::Failed,
                                  pairing_state::Idle>;

} // namespace nimbrel
