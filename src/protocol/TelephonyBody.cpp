/*
 * Converts the telephony body to and from JSON, with five optional fields under the same keys both
 * ways.
 */
#include "protocol/TelephonyBody.h"

#include "protocol/BodyReader.h"
#include "protocol/BodyWriter.h"

namespace nimbrel {

// Returns a body whatever the object holds: there is no checked call here, unlike the stricter
// bodies, so one odd field does not cost the whole call event.
std::optional<TelephonyBody> TelephonyBody::decode(const QJsonObject& object)
{
    const BodyReader reader(object);
    return TelephonyBody {reader.lenientText(u"event"), reader.lenientText(u"phoneNumber"),
                          reader.lenientText(u"contactName"), reader.lenientText(u"phoneThumbnail"),
                          reader.lenientFlag(u"isCancel")};
}

QJsonObject TelephonyBody::toJson() const
{
    QJsonObject object;
    json::insertPresent(object, u"event", event);
    json::insertPresent(object, u"phoneNumber", phoneNumber);
    json::insertPresent(object, u"contactName", contactName);
    json::insertPresent(object, u"phoneThumbnail", phoneThumbnail);
    json::insertPresent(object, u"isCancel", isCancel);
    return object;
}

} // namespace nimbrel
