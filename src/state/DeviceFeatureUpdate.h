#pragma once

#include "model/CallEvent.h"
#include "model/ClipboardItem.h"
#include "model/DeviceStatus.h"
#include "model/MessageThread.h"
#include "model/PhoneNotification.h"

#include <QList>

#include <variant>

namespace nimbrel {

// What one decoded packet changed in the phone's record: always a whole list
// or state, which the transport sends on as one event.
namespace device_feature_update {
struct Status { DeviceStatus status; friend bool operator==(const Status&, const Status&) = default; };
struct Notifications {
    QList<PhoneNotification> notifications;
    friend bool operator==(const Notifications&, const Notifications&) = default;
};
struct Clipboard { QList<ClipboardItem> items; friend bool operator==(const Clipboard&, const Clipboard&) = default; };
struct Messages { QList<MessageThread> threads; friend bool operator==(const Messages&, const Messages&) = default; };
struct Calls { TelephonyState telephony; friend bool operator==(const Calls&, const Calls&) = default; };
} // namespace device_feature_update

using DeviceFeatureUpdate = std::variant<device_feature_update::Status, device_feature_update::Notifications,
                                         device_feature_update::Clipboard, device_feature_update::Messages,
                                         device_feature_update::Calls>;

} // namespace nimbrel
