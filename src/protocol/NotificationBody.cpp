/*
 * Converts one phone notification between JSON and a record in which only the id is mandatory.
 * decode settles the id first and gives up without it, since no later update or withdrawal could
 * be matched to the notification. The remaining fields are read independently, so a damaged one is
 * lost alone.
 */
#include "protocol/NotificationBody.h"

#include "protocol/BodyReader.h"
#include "protocol/BodyWriter.h"

namespace nimbrel {

std::optional<NotificationBody> NotificationBody::decode(const QJsonObject& object)
{
    const BodyReader reader(object);
    std::optional<QString> id = reader.lenientText(u"id");
    if (!id)
        return std::nullopt;
    // The id is moved out, so the local optional must not be read again. The other values follow
    // the members' declaration order, and the texts could change places without a compile error.
    return NotificationBody {std::move(*id),
                             reader.tolerantFlag(u"isCancel"),
                             reader.lenientText(u"appName"),
                             reader.lenientText(u"title"),
                             reader.lenientText(u"text"),
                             reader.lenientText(u"ticker"),
                             reader.lenientText(u"time"),
                             reader.tolerantFlag(u"isClearable"),
                             reader.tolerantFlag(u"silent"),
                             reader.lenientText(u"requestReplyId"),
                             reader.tolerantTextList(u"actions"),
                             reader.lenientText(u"payloadHash")};
}

QJsonObject NotificationBody::toJson() const
{
    // The id is written unconditionally because decode refuses a body without it; the optional
    // fields are added after it.
    QJsonObject object {{QStringLiteral("id"), id}};
    json::insertPresent(object, u"isCancel", isCancel);
    json::insertPresent(object, u"appName", appName);
    json::insertPresent(object, u"title", title);
    json::insertPresent(object, u"text", text);
    json::insertPresent(object, u"ticker", ticker);
    json::insertPresent(object, u"time", time);
    json::insertPresent(object, u"isClearable", isClearable);
    json::insertPresent(object, u"silent", silent);
    json::insertPresent(object, u"requestReplyId", requestReplyId);
    json::insertPresent(object, u"actions", actions);
    json::insertPresent(object, u"payloadHash", payloadHash);
    return object;
}

} // namespace nimbrel
