#pragma once

#include "hub/HubContext.h"
#include "model/IncomingInlineShare.h"

namespace nimbrel {

// What some phone events do beyond being stored: the battery-low banner, the
// automatic copy of the phone's clipboard, and links and texts the phone shares.
class EventSideEffects {
public:
    static constexpr QLatin1String autoCopyKey {"clipboardAutoCopyToMac"};

    explicit EventSideEffects(HubContext& hub);

    void evaluateBatteryAlert(const DeviceStatus& status);
    void autoCopyClipboard(const QList<ClipboardItem>& items);
    void handleIncomingShare(const IncomingInlineShare& share);

private:
    bool writeToClipboard(const QString& text);

    HubContext& hub_;
};

} // namespace nimbrel
