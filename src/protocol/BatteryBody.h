#pragma once

#include <QJsonObject>
#include <QStringView>
#include <optional>

namespace nimbrel {

// The body of "kdeconnect.battery": the charge as the phone reports it.
struct BatteryBody {
    static constexpr QStringView packetType = u"kdeconnect.battery";

    qint64 currentCharge = 0; // percent
    bool isCharging = false;

    friend bool operator==(const BatteryBody&, const BatteryBody&) = default;

    static std::optional<BatteryBody> decode(const QJsonObject& body);
    QJsonObject toJson() const;
};

} // namespace nimbrel
