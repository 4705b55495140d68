#pragma once

#include "base/Observation.h"
#include "hub/DeviceFiles.h"
#include "hub/HubContext.h"
#include "model/DeviceEvent.h"
#include "model/LinkState.h"
#include "model/PairingModel.h"
#include "platform/SleepMonitor.h"

#include <functional>

namespace nimbrel {

// Whether a phone is paired and reachable, as the pairing and reachability
// events and the computer's sleep, wake and network changes say.
class LinkPresence {
public:
    LinkPresence(HubContext& hub, PairingModel& pairing, DeviceFiles& files);

    // Sets lastHeardAt for the events that show the phone is there.
    void noteHeard(const DeviceEvent& event);

    void pairingAccepted(const DeviceStatus& status);
    void pairingRestored(const DeviceStatus& status);
    void reachabilityChanged(bool reachable);
    // A sleep, wake or network change: reconnectingSince moves at once; the
    // link expectations reach the transport one after another, in order.
    // A sleep's delay is kept until its expectation has reached the transport.
    void lifecycleChanged(bool reachable, SleepDelay delay = nullptr);

    // Read inside a binding while reconnecting, it is read again once the
    // window ends: nothing else changes then.
    LinkState linkState() const;

    // Asks for banner permission the first time the phone is accepted or reachable.
    std::function<void()> onFirstContact;
    // Runs after every reachability event.
    std::function<void()> onReachabilityApplied;

private:
    QCoro::Task<> sendLinkExpectation(std::shared_ptr<OneShot<bool>> previous, std::shared_ptr<OneShot<bool>> done,
                                      bool reachable, SleepDelay delay);

    HubContext& hub_;
    PairingModel& pairing_;
    DeviceFiles& files_;
    std::shared_ptr<OneShot<bool>> lastLifecycleSend_;
    // Raised when the reconnecting window of `windowFor_` ends.
    mutable Observable<quint64> windowsEnded_;
    mutable std::optional<std::chrono::nanoseconds> windowFor_;
    mutable ClockTimerHandle windowEnd_;
};

} // namespace nimbrel
