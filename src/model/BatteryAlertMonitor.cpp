/*
 * Decides on each status whether the battery-low banner is due, using the armed flag to remember
 * between calls whether it has already fired.
 */
#include "model/BatteryAlertMonitor.h"

#include "base/Settings.h"

#include <QCoreApplication>

namespace nimbrel {

std::optional<BannerRequest> BatteryAlertMonitor::evaluate(const DeviceStatus& status, const Settings& settings)
{
    // Returns before armed is touched, so levels seen while alerts are off neither arm nor disarm.
    if (!settings.flag(alertsEnabledKey).value_or(true))
        return std::nullopt;
    const qint64 percent = status.batteryPercent;
    if (percent <= 0) // no level known
        return std::nullopt;
    if (status.isCharging) {
        armed = true;
        return std::nullopt;
    }
    // With the defaults, 15 fires, 14 and 20 stay silent, 25 re-arms, and the next 15 fires again.
    if (percent >= rearmThreshold)
        armed = true;
    if (percent > lowThreshold || !armed)
        return std::nullopt;
    armed = false;
    return BannerRequest {
        .id = bannerId,
        .appName = status.name,
        .title = QCoreApplication::translate("BatteryAlertMonitor", "Battery low"),
        .body = QCoreApplication::translate("BatteryAlertMonitor", "%1% remaining - plug in your phone.")
                    .arg(percent),
        .isContentHidden = false,
        .category = BannerRequest::Category::standard,
        .canReply = false,
    };
}

} // namespace nimbrel
