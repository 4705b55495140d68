/*
 * Converts the mute request to and from JSON, with its action text as the one field.
 */
#include "protocol/RingAndMuteRequests.h"

#include "protocol/BodyReader.h"

namespace nimbrel {

std::optional<TelephonyMuteRequestBody> TelephonyMuteRequestBody::decode(const QJsonObject& object)
{
    BodyReader reader(object);
    return reader.checked(TelephonyMuteRequestBody {reader.text(u"action")});
}

QJsonObject TelephonyMuteRequestBody::toJson() const
{
    return {{QStringLiteral("action"), action}};
}

} // namespace nimbrel
