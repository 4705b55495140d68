/*
 * Converts share bodies to and from JSON and builds the packets that send a link, a text or a file
 * offer. The three builders each fill one field of an otherwise empty body and pass it to
 * outgoingPacket with the clock. Every body field is optional, so the field that is set tells the
 * kinds apart.
 */
#include "protocol/ShareRequestBody.h"

#include "protocol/BodyReader.h"
#include "protocol/BodyWriter.h"

namespace nimbrel {

std::optional<ShareRequestBody> ShareRequestBody::decode(const QJsonObject& object)
{
    BodyReader reader(object);
    return reader.checked(ShareRequestBody {reader.optionalText(u"filename"), reader.optionalText(u"text"),
                                            reader.optionalText(u"url"), reader.optionalInteger(u"lastModified"),
                                            reader.optionalInteger(u"numberOfFiles"),
                                            reader.optionalInteger(u"totalPayloadSize")});
}

QJsonObject ShareRequestBody::toJson() const
{
    QJsonObject object;
    json::insertPresent(object, u"filename", filename);
    json::insertPresent(object, u"text", text);
    json::insertPresent(object, u"url", url);
    json::insertPresent(object, u"lastModified", lastModified);
    json::insertPresent(object, u"numberOfFiles", numberOfFiles);
    json::insertPresent(object, u"totalPayloadSize", totalPayloadSize);
    return object;
}

NetworkPacket ShareRequestBody::linkPacket(const Clock& clock, const QString& url)
{
    ShareRequestBody body;
    body.url = url;
    return outgoingPacket(clock, body);
}

NetworkPacket ShareRequestBody::textPacket(const Clock& clock, const QString& text)
{
    ShareRequestBody body;
    body.text = text;
    return outgoingPacket(clock, body);
}

// The body carries only the name; size and port go on the packet itself, beside the body. A
// 2048-byte file on port 1740 gives payloadSize 2048 and transfer info holding 1740, with
// numberOfFiles and totalPayloadSize left unset.
NetworkPacket ShareRequestBody::fileOfferPacket(const Clock& clock, const QString& fileName, qint64 byteSize, qint64 port)
{
    ShareRequestBody body;
    body.filename = fileName;
    NetworkPacket packet = outgoingPacket(clock, body);
    packet.payloadSize = byteSize;
    packet.payloadTransferInfo = PayloadTransferInfo {port};
    return packet;
}

} // namespace nimbrel
