/*
 * Converts the body that accompanies an attachment's file to and from JSON; its single field is
 * optional, so users must test it first.
 */
#include "protocol/SMSAttachmentFileBody.h"

#include "protocol/BodyReader.h"
#include "protocol/BodyWriter.h"

namespace nimbrel {

std::optional<SMSAttachmentFileBody> SMSAttachmentFileBody::decode(const QJsonObject& object)
{
    BodyReader reader(object);
    return reader.checked(SMSAttachmentFileBody {reader.optionalText(u"filename")});
}

QJsonObject SMSAttachmentFileBody::toJson() const
{
    QJsonObject object;
    json::insertPresent(object, u"filename", filename);
    return object;
}

} // namespace nimbrel
