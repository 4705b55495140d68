/*
 * Maps a packet's type to the body that can parse it and wraps the result in the matching
 * DecodedFrame alternative. decode() parses the raw bytes and passes the packet to decodePacket(),
 * which callers holding a parsed packet can use directly. An unknown type and a body that fails to
 * decode both give an empty result, so a caller cannot tell them apart.
 */
#include "protocol/FrameDecoder.h"

namespace nimbrel {

namespace {

// Make runs only on a decoded body, so the lambdas below need no failure path of their own.
template <typename Body, typename Make>
std::optional<DecodedFrame> frameOf(const NetworkPacket& packet, Make make)
{
    if (auto body = Body::decode(packet.body))
        return DecodedFrame(make(std::move(*body)));
    return std::nullopt;
}

} // namespace

std::optional<DecodedFrame> KDEFrameDecoder::decodePacket(const NetworkPacket& packet)
{
    const QString& type = packet.type;
    if (type == BatteryBody::packetType)
        return frameOf<BatteryBody>(packet, [](BatteryBody body) { return decoded_frame::Battery {std::move(body)}; });
    if (type == ConnectivityReportBody::packetType) {
        return frameOf<ConnectivityReportBody>(
            packet, [](ConnectivityReportBody body) { return decoded_frame::Connectivity {std::move(body)}; });
    }
    if (type == NotificationBody::packetType) {
        return frameOf<NotificationBody>(
            packet, [](NotificationBody body) { return decoded_frame::Notification {std::move(body)}; });
    }
    // Two packet types share one body; isConnect keeps the difference, which the decoded body
    // alone would not show.
    if (type == ClipboardBody::packetType || type == ClipboardBody::connectPacketType) {
        const bool isConnect = type == ClipboardBody::connectPacketType;
        return frameOf<ClipboardBody>(
            packet, [&](ClipboardBody body) { return decoded_frame::Clipboard {std::move(body), isConnect}; });
    }
    if (type == SMSMessagesBody::packetType)
        return frameOf<SMSMessagesBody>(packet, [](SMSMessagesBody body) { return decoded_frame::Sms {std::move(body), false}; });
    if (type == TelephonyBody::packetType)
        return frameOf<TelephonyBody>(packet, [](TelephonyBody body) { return decoded_frame::Telephony {std::move(body)}; });
    return std::nullopt;
}

std::optional<DecodedFrame> KDEFrameDecoder::decode(const QByteArray& frame) const
{
    const auto packet = NetworkPacket::decode(frame);
    return packet ? decodePacket(*packet) : std::nullopt;
}

} // namespace nimbrel
