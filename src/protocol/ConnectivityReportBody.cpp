#include "protocol/ConnectivityReportBody.h"

#include "protocol/BodyReader.h"

namespace nimbrel {

std::optional<ConnectivityReportBody> ConnectivityReportBody::decode(const QJsonObject& object)
{
    BodyReader reader(object);
    const QJsonObject members = reader.object(u"signalStrengths");
    if (!reader.ok())
        return std::nullopt;
    ConnectivityReportBody body;
    for (auto member = members.begin(); member != members.end(); ++member) {
        if (!member.value().isObject())
            return std::nullopt;
        BodyReader entry(member.value().toObject());
        const auto strength = entry.checked(SignalStrength {entry.text(u"networkType"), entry.integer(u"signalStrength")});
        if (!strength)
            return std::nullopt;
        body.signalStrengths.insert(member.key(), *strength);
    }
    return body;
}

QJsonObject ConnectivityReportBody::toJson() const
{
    QJsonObject members;
    for (auto entry = signalStrengths.begin(); entry != signalStrengths.end(); ++entry) {
        members.insert(entry.key(), QJsonObject {{QStringLiteral("networkType"), entry->networkType},
                                                 {QStringLiteral("signalStrength"), entry->signalStrength}});
    }
    return {{QStringLiteral("signalStrengths"), members}};
}

} // namespace nimbrel
