#pragma once

#include "hub/HubContext.h"

namespace nimbrel {

// The phone's calls, and the made-up ringing call that settings show as a preview.
class Calls {
public:
    explicit Calls(HubContext& hub);

    void callsUpdated(const TelephonyState& telephony);
    QCoro::Task<> muteRinger();
    QCoro::Task<> dismissCurrentCall();
    // Shows the preview for 8 s, unless a call already shows.
    void previewIncomingCall();
    void endPreviewCall();
    void reset();

private:
    HubContext& hub_;
    // The call the phone last reported ringing, whose banner goes once it ends.
    std::optional<QString> ringing_;
};

} // namespace nimbrel
