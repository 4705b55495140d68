#include "protocol/ClipboardBody.h"

#include "protocol/BodyReader.h"
#include "protocol/BodyWriter.h"

namespace nimbrel {

std::optional<ClipboardBody> ClipboardBody::decode(const QJsonObject& object)
{
    BodyReader reader(object);
    return reader.checked(ClipboardBody {reader.text(u"content"), reader.optionalInteger(u"timestamp")});
}

QJsonObject ClipboardBody::toJson() const
{
    QJsonObject object {{QStringLiteral("content"), content}};
    json::insertPresent(object, u"timestamp", timestamp);
    return object;
}

std::optional<NetworkPacket> ClipboardBody::textPacket(const Clock& clock, const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return outgoingPacket(clock, ClipboardBody {text, std::nullopt});
}

} // namespace nimbrel
