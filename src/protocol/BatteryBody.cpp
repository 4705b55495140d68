#include "protocol/BatteryBody.h"

#include "protocol/BodyReader.h"

namespace nimbrel {

std::optional<BatteryBody> BatteryBody::decode(const QJsonObject& object)
{
    BodyReader reader(object);
    return reader.checked(BatteryBody {reader.integer(u"currentCharge"), reader.flag(u"isCharging")});
}

QJsonObject BatteryBody::toJson() const
{
    return {{QStringLiteral("currentCharge"), currentCharge}, {QStringLiteral("isCharging"), isCharging}};
}

} // namespace nimbrel
