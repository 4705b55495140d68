#pragma once

#include "protocol/LinkError.h"
#include "network/ControlLink.h"
#include "network/PairingSession.h"
#include "network/PhoneEndpoint.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

namespace nimbrel {

class TransportSession;
struct TransportModules;

// A pairing the user asked for: attempts on fresh links for up to 25 s, each
// dial spaced as the phone admits them, until the phone answers.
class PairingFlow {
public:
    static constexpr std::chrono::seconds attemptWindow {25};
    static constexpr std::chrono::milliseconds retryPause {400};

    PairingFlow(TransportSession& session, TransportModules& modules)
        : session_(session)
        , modules_(modules)
    {
    }

    // Answered by pairingAccepted or pairingFailed; ignored while one runs.
    QCoro::Task<> pair(QString deviceId);
    // Ends a running pairing, whatever step it is at, without an event.
    void cancelPairing();

    // Worth another attempt within the window: the phone was not there yet.
    static bool isRetryablePairingLinkError(const PairingLinkError& error);

private:
    struct Answered {
        std::shared_ptr<ControlLink> link;
        PairingSession::Answer answer;
    };
    QCoro::Task<std::optional<Answered>> pairWithRetries(QString deviceId, PhoneEndpoint endpoint, long long generation);
    bool isCurrent(long long generation) const;

    TransportSession& session_;
    TransportModules& modules_;
};

} // namespace nimbrel
