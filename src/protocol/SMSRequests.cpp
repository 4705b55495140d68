/*
 * Converts the SMS request bodies between typed structs and the JSON of a packet. Each decode
 * reads the same keys that its toJson writes, so a key renamed on one side must be renamed on the
 * other. inThread and toAddress build a body for sending and stamp it with requestVersion, while
 * decode takes the version from the packet.
 */
#include "protocol/SMSRequests.h"

#include "protocol/BodyReader.h"
#include "protocol/BodyWriter.h"

namespace nimbrel {

namespace {

// Decodes one entry for SMSRequestBody::decode, which hands this function to optionalRecords. An
// entry that is not an object gives nothing before any key is read.
std::optional<OutgoingAttachment> attachmentFrom(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    BodyReader reader(value.toObject());
    return reader.checked(OutgoingAttachment {reader.text(u"fileName"), reader.text(u"base64EncodedFile"),
                                              reader.text(u"mimeType")});
}

QJsonArray attachmentsJson(const QList<OutgoingAttachment>& attachments)
{
    QJsonArray array;
    for (const OutgoingAttachment& attachment : attachments) {
        array.append(QJsonObject {{QStringLiteral("fileName"), attachment.fileName},
                                  {QStringLiteral("base64EncodedFile"), attachment.base64EncodedFile},
                                  {QStringLiteral("mimeType"), attachment.mimeType}});
    }
    return array;
}

} // namespace

std::optional<SMSRequestConversationBody> SMSRequestConversationBody::decode(const QJsonObject& object)
{
    BodyReader reader(object);
    // The reads run first, in field order, and checked then gets the finished body, so its verdict
    // covers both keys.
    return reader.checked(SMSRequestConversationBody {reader.integer(u"threadID"), reader.optionalInteger(u"numberToRequest")});
}

QJsonObject SMSRequestConversationBody::toJson() const
{
    QJsonObject object {{QStringLiteral("threadID"), threadID}};
    json::insertPresent(object, u"numberToRequest", numberToRequest);
    return object;
}

std::optional<SMSRequestAttachmentBody> SMSRequestAttachmentBody::decode(const QJsonObject& object)
{
    BodyReader reader(object);
    return reader.checked(SMSRequestAttachmentBody {reader.integer(u"part_id"), reader.text(u"unique_identifier")});
}

QJsonObject SMSRequestAttachmentBody::toJson() const
{
    return {{QStringLiteral("part_id"), partId}, {QStringLiteral("unique_identifier"), uniqueIdentifier}};
}

SMSRequestBody SMSRequestBody::inThread(QList<SMSAddress> recipients, std::optional<qint64> subId, QString text,
                                        const QList<OutgoingAttachment>& attachments)
{
    // The phone stores 0 for an unknown subscription; sending it back would pick no SIM.
    if (subId && *subId <= 0)
        subId.reset();
    // Values go in by field order, not parameter order: text comes before subId here. A subId of 0
    // has been cleared by now, while 3 goes in as 3.
    SMSRequestBody body {std::move(recipients), std::move(text), subId, requestVersion, std::nullopt};
    // An empty list leaves the field unset, which keeps the header's rule that it never holds one,
    // and toJson then writes no attachments key.
    if (!attachments.isEmpty())
        body.attachments = attachments;
    return body;
}

SMSRequestBody SMSRequestBody::toAddress(const QString& address, QString text)
{
    // The inner braces make a list of one recipient. With no conversation to take a SIM from, the
    // subscription stays unset.
    return SMSRequestBody {{SMSAddress {address}}, std::move(text), std::nullopt, requestVersion, std::nullopt};
}

std::optional<SMSRequestBody> SMSRequestBody::decode(const QJsonObject& object)
{
    BodyReader reader(object);
    return reader.checked(SMSRequestBody {reader.records<SMSAddress>(u"addresses", SMSAddress::decode),
                                          reader.text(u"messageBody"), reader.optionalInteger(u"subID"),
                                          reader.integer(u"version"),
                                          reader.optionalRecords<OutgoingAttachment>(u"attachments", attachmentFrom)});
}

QJsonObject SMSRequestBody::toJson() const
{
    QJsonObject object {{QStringLiteral("addresses"), json::records(addresses)},
                        {QStringLiteral("messageBody"), messageBody},
                        {QStringLiteral("version"), version}};
    json::insertPresent(object, u"subID", subID);
    if (attachments)
        object.insert(u"attachments", attachmentsJson(*attachments));
    return object;
}

} // namespace nimbrel
