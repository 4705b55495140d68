/*
 * Turns packets into newline-terminated JSON frames and back. The envelope fields are read and
 * written here, while the body passes through as an untouched object for the body records to
 * interpret. The frame given to decode is one packet, already split from the stream.
 */
#include "protocol/NetworkPacket.h"

#include "base/Clock.h"
#include "protocol/BodyReader.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace nimbrel {

NetworkPacket NetworkPacket::make(const Clock& clock, QString type, QJsonObject body)
{
    // The two empty values are the payload fields; a sender with a payload sets them afterwards.
    return NetworkPacket {clock.now().toMSecsSinceEpoch(), std::move(type), std::move(body), {}, {}};
}

QByteArray NetworkPacket::wireData() const
{
    QJsonObject object {{QStringLiteral("id"), id}, {QStringLiteral("type"), type}, {QStringLiteral("body"), body}};
    if (payloadSize)
        object.insert(QStringLiteral("payloadSize"), *payloadSize);
    if (payloadTransferInfo)
        object.insert(QStringLiteral("payloadTransferInfo"), QJsonObject {{QStringLiteral("port"), payloadTransferInfo->port}});
    // Compact JSON has no line breaks between tokens and escapes those inside strings, so the
    // appended newline is the only one and can mark the packet's end.
    QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Compact);
    bytes.append('\n');
    return bytes;
}

std::optional<NetworkPacket> NetworkPacket::decode(const QByteArray& frame)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(frame, &error);
    // Valid JSON with an array at the top is refused as well.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;

    BodyReader envelope(document.object());
    NetworkPacket packet;
    packet.id = envelope.integer(u"id");
    packet.type = envelope.text(u"type");
    packet.body = envelope.object(u"body");
    packet.payloadSize = envelope.optionalInteger(u"payloadSize");
    if (const auto info = envelope.optionalObject(u"payloadTransferInfo")) {
        // The nested object has a reader of its own, whose failures the envelope's reader does not
        // see, so it needs its own check.
        BodyReader transfer(*info);
        packet.payloadTransferInfo = PayloadTransferInfo {transfer.integer(u"port")};
        if (!transfer.ok())
            return std::nullopt;
    }
    // The reads above do not stop at a bad field, so the packet must not be used before this
    // check.
    if (!envelope.ok())
        return std::nullopt;
    return packet;
}

} // namespace nimbrel
