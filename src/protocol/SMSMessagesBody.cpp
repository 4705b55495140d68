#include "protocol/SMSMessagesBody.h"

#include "protocol/BodyReader.h"
#include "protocol/BodyWriter.h"

namespace nimbrel {

std::optional<SMSAddress> SMSAddress::decode(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    BodyReader reader(value.toObject());
    return reader.checked(SMSAddress {reader.text(u"address")});
}

QJsonObject SMSAddress::toJson() const
{
    return {{QStringLiteral("address"), address}};
}

std::optional<SMSAttachment> SMSAttachment::decode(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    BodyReader reader(value.toObject());
    return reader.checked(SMSAttachment {reader.optionalInteger(u"part_id"), reader.optionalText(u"mime_type"),
                                         reader.optionalText(u"encoded_thumbnail"),
                                         reader.optionalText(u"unique_identifier")});
}

QJsonObject SMSAttachment::toJson() const
{
    QJsonObject object;
    json::insertPresent(object, u"part_id", partId);
    json::insertPresent(object, u"mime_type", mimeType);
    json::insertPresent(object, u"encoded_thumbnail", encodedThumbnail);
    json::insertPresent(object, u"unique_identifier", uniqueIdentifier);
    return object;
}

std::optional<SMSMessage> SMSMessage::decode(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    BodyReader reader(value.toObject());
    return reader.checked(SMSMessage {reader.optionalInteger(u"_id"),
                                      reader.optionalRecords<SMSAddress>(u"addresses", SMSAddress::decode),
                                      reader.optionalText(u"body"),
                                      reader.integer(u"date"),
                                      reader.optionalInteger(u"type"),
                                      reader.optionalInteger(u"read"),
                                      reader.integer(u"thread_id"),
                                      reader.optionalInteger(u"sub_id"),
                                      reader.optionalInteger(u"event"),
                                      reader.optionalRecords<SMSAttachment>(u"attachments", SMSAttachment::decode)});
}

QJsonObject SMSMessage::toJson() const
{
    QJsonObject object {{QStringLiteral("date"), date}, {QStringLiteral("thread_id"), threadId}};
    json::insertPresent(object, u"_id", id);
    json::insertPresentRecords(object, u"addresses", addresses);
    json::insertPresent(object, u"body", body);
    json::insertPresent(object, u"type", type);
    json::insertPresent(object, u"read", read);
    json::insertPresent(object, u"sub_id", subId);
    json::insertPresent(object, u"event", event);
    json::insertPresentRecords(object, u"attachments", attachments);
    return object;
}

std::optional<SMSMessagesBody> SMSMessagesBody::decode(const QJsonObject& object)
{
    BodyReader reader(object);
    return reader.checked(SMSMessagesBody {reader.elements<SMSMessage>(u"messages", SMSMessage::decode),
                                           reader.optionalInteger(u"version")});
}

QJsonObject SMSMessagesBody::toJson() const
{
    QJsonObject object {{QStringLiteral("messages"), json::records(messages)}};
    json::insertPresent(object, u"version", version);
    return object;
}

} // namespace nimbrel
