/*
 * Decides whether a share packet offers text, a link or a file, and checks a file's size and port
 * before anyone fetches it. classifyShare() decodes the body once and tries inlineShare() first,
 * then fileShare(). The two cannot both claim a packet, because a file name or either payload
 * field rules out the first and is required by the second.
 */
#include "protocol/IncomingShare.h"

#include "base/Text.h"
#include "protocol/ShareRequestBody.h"

namespace nimbrel {

namespace {

// The phone's way of saying it does not know the size.
constexpr qint64 unknownSize = -1;

std::optional<IncomingInlineShare> inlineShare(const NetworkPacket& packet, const ShareRequestBody& body)
{
    if (body.filename || packet.payloadSize || packet.payloadTransferInfo)
        return std::nullopt;
    // Trimming only decides whether there is text; what is passed on keeps its spaces and line
    // breaks. Blank text falls through to the link.
    if (body.text && !text::trimmed(*body.text).isEmpty())
        return incoming_inline_share::Text {*body.text};
    if (!body.url)
        return std::nullopt;
    const QString candidate = text::trimmed(*body.url);
    if (candidate.isEmpty())
        return std::nullopt;
    // Only a valid http or https address with a host becomes a Link. Something like
    // "mailto:someone" is kept as OtherLink, in its trimmed text form.
    const QUrl url(candidate, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty())
        return incoming_inline_share::Link {url};
    return incoming_inline_share::OtherLink {candidate};
}

std::optional<IncomingFileShare> fileShare(const NetworkPacket& packet, const ShareRequestBody& body)
{
    if (!body.filename && !packet.payloadSize && !packet.payloadTransferInfo)
        return std::nullopt;
    const QString fileName = IncomingFileShare::safeFileName(body.filename);
    // An absent size counts as 0 for the range check; sizeKnown below tells it from a real 0.
    const qint64 size = packet.payloadSize.value_or(0);
    if (size > maximumPayloadBytes || size < unknownSize)
        return std::nullopt;

    if (!packet.payloadTransferInfo) {
        // The phone leaves both payload fields out of an empty file.
        if (size != 0)
            return std::nullopt;
        return IncomingFileShare {fileName, 0, std::nullopt};
    }
    const qint64 port = packet.payloadTransferInfo->port;
    if (!payloadPorts.contains(port))
        return std::nullopt;
    // With a valid port, a size of 0 stays 0, while -1 and an absent size both become "unknown".
    const bool sizeKnown = packet.payloadSize && size != unknownSize;
    return IncomingFileShare {fileName, sizeKnown ? std::optional<qint64>(size) : std::nullopt, port};
}

} // namespace

std::optional<IncomingShare> classifyShare(const NetworkPacket& packet)
{
    const auto body = ShareRequestBody::decode(packet.body);
    if (!body)
        return std::nullopt;
    if (auto share = inlineShare(packet, *body))
        return IncomingShare(std::move(*share));
    if (auto file = fileShare(packet, *body))
        return IncomingShare(std::move(*file));
    return std::nullopt;
}

} // namespace nimbrel
