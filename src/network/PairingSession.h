#pragma once

#include "protocol/IdentityBody.h"
#include "protocol/KDEConnectPairing.h"
#include "protocol/LinkError.h"
#include "network/ControlLink.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <variant>

namespace nimbrel {

class TransportSession;

// One pairing attempt on a fresh link: dial, both identities, then the pair
// request until the phone answers. Frames that follow the answer stay queued
// on the link for the receive loop.
namespace PairingSession {

// The phone's answer, with the identity it gave inside TLS.
struct Answer {
    PairOutcome outcome = PairOutcome::rejected;
    IdentityBody phone;
};
using Result = std::variant<Answer, PairingLinkError>;

// From the dial to the phone's answer; the phone's prompt itself lasts 25 s.
inline constexpr std::chrono::seconds replyWindow {30};
// The phone may drop a packet that comes right after the identities, so the
// same request goes again until it answers.
inline constexpr std::chrono::milliseconds resendInterval {2500};

// `showKey` gets the verification key as the first request goes out. A
// failure cancels the link.
QCoro::Task<Result> run(TransportSession& session, std::shared_ptr<ControlLink> link, IdentityBody expected,
                        std::function<void(const QString& key)> showKey);

} // namespace PairingSession

} // namespace nimbrel
