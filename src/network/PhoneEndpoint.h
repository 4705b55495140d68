#pragma once

#include "protocol/IdentityBody.h"
#include "protocol/PayloadLimits.h"

#include <QString>

namespace nimbrel {

// The TCP ports a phone may announce for its control link, both ends included.
inline constexpr PortRange phoneLinkPorts {1716, 1764};

// Where discovery last saw a phone, and what it claimed there. Unauthenticated:
// the address and port are worth a dial, nothing more.
struct PhoneEndpoint {
    QString address; // an IPv4 literal
    qint64 tcpPort = 0;
    IdentityBody identity;

    friend bool operator==(const PhoneEndpoint&, const PhoneEndpoint&) = default;
};

} // namespace nimbrel
