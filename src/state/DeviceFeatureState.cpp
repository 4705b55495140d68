#include "state/DeviceFeatureState.h"

#include "base/Overloaded.h"

#include <algorithm>

namespace nimbrel {

namespace {

template <typename Case, typename Payload>
std::optional<DeviceFeatureUpdate> updateOf(std::optional<Payload> payload)
{
    if (!payload)
        return std::nullopt;
    return DeviceFeatureUpdate(Case {std::move(*payload)});
}

} // namespace

DeviceFeatureState::DeviceFeatureState(QString deviceId, QString deviceName)
    : deviceId(std::move(deviceId))
    , deviceName(std::move(deviceName))
{
}

std::optional<DeviceFeatureUpdate> DeviceFeatureState::apply(DecodedFrame frame, const QDateTime& now)
{
    namespace update = device_feature_update;
    return std::visit(
        Overloaded {
            [&](decoded_frame::Battery& battery) {
                this->battery = battery.body;
                return statusUpdate();
            },
            [&](decoded_frame::Connectivity& connectivity) {
                applyConnectivity(connectivity.body.signalStrengths);
                return statusUpdate();
            },
            [&](decoded_frame::Notification& notification) {
                return updateOf<update::Notifications>(applyNotification(notification.body, now));
            },
            [&](decoded_frame::Clipboard& clipboard) {
                return updateOf<update::Clipboard>(
                    applyClipboard(clipboard.body.content, clipboard.body.timestamp, clipboard.isConnect, now));
            },
            [&](decoded_frame::Sms& sms) {
                QList<SMSMessage> messages = std::move(sms.body.messages);
                return updateOf<update::Messages>(sms.isListReply
                                                      ? applyMessageList(std::move(messages), sms.body.version)
                                                      : applyMessages(std::move(messages), sms.body.version));
            },
            [&](decoded_frame::Telephony& telephony) {
                return updateOf<update::Calls>(applyTelephony(telephony.body, now));
            },
        },
        frame);
}

DeviceStatus DeviceFeatureState::currentStatus() const
{
    DeviceStatus status;
    status.id = deviceId;
    status.name = deviceName;
    status.batteryPercent = battery ? battery->currentCharge : 0;
    status.isCharging = battery && battery->isCharging;
    status.signalBars = signalBars;
    status.carrier = networkType;
    status.hasBatteryReport = battery.has_value();
    status.hasConnectivityReport = connectivityReported;
    return status;
}

std::optional<DeviceFeatureUpdate> DeviceFeatureState::statusUpdate()
{
    DeviceStatus status = currentStatus();
    if (lastStatus == status)
        return std::nullopt;
    lastStatus = status;
    return device_feature_update::Status {std::move(status)};
}

void DeviceFeatureState::applyConnectivity(const QHash<QString, SignalStrength>& signalStrengths)
{
    connectivityReported = true;
    if (signalStrengths.isEmpty()) {
        signalBars = 0;
        networkType.clear();
        return;
    }
    // The subscription whose key sorts first as text, so one SIM is followed steadily.
    const auto first = std::min_element(signalStrengths.keyBegin(), signalStrengths.keyEnd());
    const SignalStrength& chosen = signalStrengths[*first];
    signalBars = std::clamp<qint64>(chosen.signalStrength, 0, 4);
    networkType = chosen.networkType;
}

} // namespace nimbrel
