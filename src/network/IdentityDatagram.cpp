/*
 * Writes and reads the UDP datagram by which devices announce themselves, a single network packet
 * of the identity type.
 */
#include "network/IdentityDatagram.h"

#include "protocol/LocalIdentity.h"
#include "protocol/NetworkPacket.h"

namespace nimbrel {

namespace {
const QString identityType = QStringLiteral("kdeconnect.identity");
}

QByteArray identityDatagram(const LocalIdentity& identity, const Clock& clock)
{
    return NetworkPacket::make(clock, identityType, IdentityBody::ofThisComputer(identity).toJson()).wireData();
}

std::optional<IdentityBody> decodeIdentityDatagram(QByteArrayView datagram)
{
    // Checked before the bytes are copied and parsed, so an oversized datagram costs neither.
    if (datagram.size() > maximumIdentityBytes)
        return std::nullopt;
    while (datagram.endsWith('\n'))
        datagram.chop(1);
    // The view is trimmed without touching the caller's bytes; the copy for the decoder is made
    // here.
    const std::optional<NetworkPacket> packet = NetworkPacket::decode(datagram.toByteArray());
    if (!packet || packet->type != identityType)
        return std::nullopt;
    return IdentityBody::decode(packet->body);
}

} // namespace nimbrel
