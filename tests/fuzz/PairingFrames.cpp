// What the phone sends on a link being paired: its identity inside TLS and
// its answer to the pair request, one frame per line. Each is classified as
// the pairing does; what is read writes back to itself.
#include "FuzzSupport.h"

#include "protocol/KDEConnectPairing.h"

using namespace nimbrel;
namespace link_frame = KDEConnectPairing::link_frame;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const QByteArray& line : fuzz::bytes(data, size).split('\n')) {
        const KDEConnectPairing::LinkFrame frame = KDEConnectPairing::classify(line);
        if (const auto* identity = std::get_if<link_frame::PeerIdentity>(&frame)) {
            fuzz::requireRoundTrip(std::optional(identity->body));
            const NetworkPacket again {1, QStringLiteral("kdeconnect.identity"), identity->body.toJson(), {}, {}};
            fuzz::require(KDEConnectPairing::classify(again) == frame);
        } else if (const auto* reply = std::get_if<link_frame::PairReply>(&frame)) {
            fuzz::requireRoundTrip(std::optional(reply->body));
            fuzz::require((KDEConnectPairing::outcome(reply->body) == PairOutcome::accepted) == reply->body.pair);
        }
    }
    return 0;
}
