#pragma once

#include "model/BannerRequest.h"
#include "model/DeviceStatus.h"

#include <QLatin1String>
#include <optional>

namespace nimbrel {

class Settings;

// The battery-low banner's hysteresis: it fires once when the level falls to
// `lowThreshold` and re-arms on charging or on climbing back to `rearmThreshold`.
struct BatteryAlertMonitor {
    qint64 lowThreshold = 15;
    qint64 rearmThreshold = 25;
    bool armed = true;

    friend bool operator==(const BatteryAlertMonitor&, const BatteryAlertMonitor&) = default;

    // Absent means on.
    static constexpr QLatin1String alertsEnabledKey {"phoneBatteryLowAlertsEnabled"};
    static constexpr QLatin1String bannerId {"nimbrel.battery.low"};

    // Runs on every status of the connected phone; returns the banner when it
    // is due. Disarms even when nobody posts the banner.
    std::optional<BannerRequest> evaluate(const DeviceStatus& status, const Settings& settings);
};

} // namespace nimbrel
