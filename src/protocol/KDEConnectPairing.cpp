/*
 * Reads and writes pairing messages and sorts incoming frames of the control link into identity,
 * pair reply or other. Raw frames are parsed and passed to the packet overload of classify().
 * Outgoing requests are PairBody values that pairPacket() wraps with the current time.
 */
#include "protocol/KDEConnectPairing.h"

#include "protocol/BodyReader.h"

namespace nimbrel {

std::optional<PairBody> PairBody::decode(const QJsonObject& object)
{
    BodyReader reader(object);
    PairBody body {reader.flag(u"pair"), reader.optionalInteger(u"timestamp")};
    if (!reader.ok())
        return std::nullopt;
    return body;
}

QJsonObject PairBody::toJson() const
{
    QJsonObject object {{QStringLiteral("pair"), pair}};
    if (timestamp)
        object.insert(QStringLiteral("timestamp"), *timestamp);
    return object;
}

namespace KDEConnectPairing {

LinkFrame classify(const NetworkPacket& packet)
{
    if (packet.type == u"kdeconnect.identity") {
        // A known type with a body that does not decode drops through to Other, so callers never
        // see a half-read identity or reply.
        if (auto body = IdentityBody::decode(packet.body))
            return link_frame::PeerIdentity {std::move(*body)};
    } else if (packet.type == u"kdeconnect.pair") {
        if (auto body = PairBody::decode(packet.body))
            return link_frame::PairReply {std::move(*body)};
    }
    return link_frame::Other {};
}

LinkFrame classify(const QByteArray& frame)
{
    const auto packet = NetworkPacket::decode(frame);
    return packet ? classify(*packet) : LinkFrame(link_frame::Other {});
}

namespace {
NetworkPacket pairPacket(const QDateTime& now, PairBody body)
{
    // The packet is stamped in milliseconds, while a request's body carries whole seconds:
    // 1700000000123 here goes with 1700000000 there.
    return NetworkPacket {now.toMSecsSinceEpoch(), QStringLiteral("kdeconnect.pair"), body.toJson(), {}, {}};
}
} // namespace

NetworkPacket pairRequestPacket(const QDateTime& now)
{
    return pairPacket(now, PairBody {true, now.toSecsSinceEpoch()});
}

NetworkPacket unpairPacket(const QDateTime& now)
{
    // No timestamp is given, so toJson() writes only "pair": false.
    return pairPacket(now, PairBody {false, std::nullopt});
}

} // namespace KDEConnectPairing

} // namespace nimbrel
