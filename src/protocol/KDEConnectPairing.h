#pragma once

#include "protocol/IdentityBody.h"
#include "protocol/NetworkPacket.h"

#include <QDateTime>
#include <optional>
#include <variant>

namespace nimbrel {

// The body of "kdeconnect.pair".
struct PairBody {
    bool pair = false;
    std::optional<qint64> timestamp; // whole seconds since 1970

    friend bool operator==(const PairBody&, const PairBody&) = default;

    static std::optional<PairBody> decode(const QJsonObject& body);
    QJsonObject toJson() const;
};

enum class PairOutcome { accepted, rejected };

namespace KDEConnectPairing {

namespace link_frame {
struct PeerIdentity { IdentityBody body; friend bool operator==(const PeerIdentity&, const PeerIdentity&) = default; };
struct PairReply { PairBody body; friend bool operator==(const PairReply&, const PairReply&) = default; };
struct Other { friend bool operator==(const Other&, const Other&) = default; };
} // namespace link_frame

// What one frame of the control link is, as far as identity and pairing care.
using LinkFrame = std::variant<link_frame::PeerIdentity, link_frame::PairReply, link_frame::Other>;

// Never fails: anything unreadable is Other.
LinkFrame classify(const QByteArray& frame);
LinkFrame classify(const NetworkPacket& packet);

NetworkPacket pairRequestPacket(const QDateTime& now);
NetworkPacket unpairPacket(const QDateTime& now);

inline PairOutcome outcome(const PairBody& reply)
{
    return reply.pair ? PairOutcome::accepted : PairOutcome::rejected;
}

} // namespace KDEConnectPairing

} // namespace nimbrel
