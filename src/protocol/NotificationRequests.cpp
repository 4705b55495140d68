/*
 * Converts four small requests about notifications to and from JSON: asking for them, dismissing
 * one, replying to one and pressing one of its buttons. Unlike the notification itself, these
 * bodies have no optional fields. Each decode reads its keys with the strict readers and leaves
 * the verdict to checked, and each toJson writes the same keys back.
 */
#include "protocol/NotificationRequests.h"

#include "protocol/BodyReader.h"

namespace nimbrel {

std::optional<NotificationRequestBody> NotificationRequestBody::decode(const QJsonObject& object)
{
    BodyReader reader(object);
    // The value false is decoded like true, so the caller has to look at the flag itself.
    return reader.checked(NotificationRequestBody {reader.flag(u"request")});
}

QJsonObject NotificationRequestBody::toJson() const
{
    return {{QStringLiteral("request"), request}};
}

std::optional<NotificationDismissBody> NotificationDismissBody::decode(const QJsonObject& object)
{
    BodyReader reader(object);
    return reader.checked(NotificationDismissBody {reader.text(u"cancel")});
}

QJsonObject NotificationDismissBody::toJson() const
{
    return {{QStringLiteral("cancel"), cancel}};
}

std::optional<NotificationReplyBody> NotificationReplyBody::decode(const QJsonObject& object)
{
    BodyReader reader(object);
    // Both members are strings filled by position: the reply id has to stay before the message, or
    // the two would silently change places.
    return reader.checked(NotificationReplyBody {reader.text(u"requestReplyId"), reader.text(u"message")});
}

QJsonObject NotificationReplyBody::toJson() const
{
    return {{QStringLiteral("requestReplyId"), requestReplyId}, {QStringLiteral("message"), message}};
}

std::optional<NotificationActionBody> NotificationActionBody::decode(const QJsonObject& object)
{
    BodyReader reader(object);
    // The same holds here, with the key first and then the action.
    return reader.checked(NotificationActionBody {reader.text(u"key"), reader.text(u"action")});
}

QJsonObject NotificationActionBody::toJson() const
{
    return {{QStringLiteral("key"), key}, {QStringLiteral("action"), action}};
}

} // namespace nimbrel
