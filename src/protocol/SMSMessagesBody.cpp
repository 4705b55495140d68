/*
 * Converts text messages, with their addresses and attachments, between JSON and structs. Decoding
 * nests: the body passes the message decoder to its reader, and a message does the same with the
 * address and attachment decoders. Each level has a reader of its own, whose checked call decides
 * whether a value comes back. The writers follow the same nesting and use the same keys.
 */
#include "protocol/SMSMessagesBody.h"

#include "protocol/BodyReader.h"
#include "protocol/BodyWriter.h"

using namespace Qt::StringLiterals;

namespace nimbrel {

std::optional<SMSAddress> SMSAddress::decode(const QJsonValue& value)
{
    // toObject would turn a non-object into an empty object, so a wrong type is turned away before
    // a reader is built.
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
    // Members are filled by position, and three of them share a type, so the order must follow the
    // declaration.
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
    // A conversation's messages come by the hundred: their fields are read in
    // one pass rather than looked up one by one.
    BodyReader reader(value.toObject());
    SMSMessage message;
    // These flags record that a key was there, which the values cannot show: date and threadId
    // start at 0, and a 0 that was sent must still count.
    bool dated = false;
    bool threaded = false;
    // A key without a branch here is passed over, so an unfamiliar field does not by itself fail
    // the message.
    reader.eachPresentField([&](const QString& key, const QJsonValue& field) {
        if (key == "_id"_L1) {
            message.id = reader.integerOf(field);
        } else if (key == "addresses"_L1) {
            message.addresses = reader.recordsOf<SMSAddress>(field, SMSAddress::decode);
        } else if (key == "body"_L1) {
            message.body = reader.textOf(field);
        } else if (key == "date"_L1) {
            message.date = reader.integerOf(field);
            // Set whatever integerOf made of the field: the flag stands for presence, not
            // validity.
            dated = true;
        } else if (key == "type"_L1) {
            message.type = reader.integerOf(field);
        } else if (key == "read"_L1) {
            message.read = reader.integerOf(field);
        } else if (key == "thread_id"_L1) {
            message.threadId = reader.integerOf(field);
            threaded = true;
        } else if (key == "sub_id"_L1) {
            message.subId = reader.integerOf(field);
        } else if (key == "event"_L1) {
            message.event = reader.integerOf(field);
        } else if (key == "attachments"_L1) {
            message.attachments = reader.recordsOf<SMSAttachment>(field, SMSAttachment::decode);
        }
    });
    // An object with a date but no thread_id leaves threaded false and fails here. This has to
    // come before checked, which gives the reader's verdict.
    if (!dated || !threaded)
        reader.fail(); // both are required
    return reader.checked(std::move(message));
}

QJsonObject SMSMessage::toJson() const
{
    // The two required fields are written even when they are 0, since decode refuses a message
    // that lacks either key.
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
    // The list goes in unconditionally, while version is an optional member and is left to the
    // helper.
    QJsonObject object {{QStringLiteral("messages"), json::records(messages)}};
    json::insertPresent(object, u"version", version);
    return object;
}

} // namespace nimbrel
