#pragma once

#include "protocol/BatteryBody.h"
#include "protocol/ClipboardBody.h"
#include "protocol/ConnectivityReportBody.h"
#include "protocol/NotificationBody.h"
#include "protocol/SMSMessagesBody.h"
#include "protocol/TelephonyBody.h"

#include <variant>

namespace nimbrel {

namespace decoded_frame {
struct Battery { BatteryBody body; friend bool operator==(const Battery&, const Battery&) = default; };
struct Connectivity {
    ConnectivityReportBody body;
    friend bool operator==(const Connectivity&, const Connectivity&) = default;
};
struct Notification {
    NotificationBody body;
    friend bool operator==(const Notification&, const Notification&) = default;
};
struct Clipboard {
    ClipboardBody body;
    bool isConnect = false; // the phone's clipboard as the link came up, not a live change
    friend bool operator==(const Clipboard&, const Clipboard&) = default;
};
struct Sms {
    SMSMessagesBody body;
    bool isListReply = false; // set by the transport while it waits for the conversation list
    friend bool operator==(const Sms&, const Sms&) = default;
};
struct Telephony { TelephonyBody body; friend bool operator==(const Telephony&, const Telephony&) = default; };
} // namespace decoded_frame

// One received packet that changes what we know of the phone, already decoded.
using DecodedFrame = std::variant<decoded_frame::Battery, decoded_frame::Connectivity, decoded_frame::Notification,
                                  decoded_frame::Clipboard, decoded_frame::Sms, decoded_frame::Telephony>;

} // namespace nimbrel
