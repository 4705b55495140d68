#pragma once

#include "base/Clock.h"
#include "protocol/IdentityBody.h"
#include "protocol/LinkError.h"
#include "network/ControlLink.h"
#include "network/PhoneEndpoint.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>
#include <variant>

namespace nimbrel {

class TransportSession;
struct TransportModules;

// Keeps the control link to the paired phone up while one is wanted (awake,
// network up): it drops the link when not, and redials with growing pauses.
// A reconnect dials the address discovery suggests and trusts only the pin.
class LinkSupervisor {
public:
    // The pauses after each failed attempt; after the last, it repeats.
    static const QList<std::chrono::seconds>& reconnectDelays();
    // Unforced attempts closer together than this are dropped.
    static constexpr std::chrono::seconds unforcedSpacing {2};
    // From the dial to the phone's identity inside TLS.
    static constexpr std::chrono::seconds handshakeWindow {30};

    LinkSupervisor(TransportSession& session, TransportModules& modules)
        : session_(session)
        , modules_(modules)
    {
    }

    // Sleep or no network: the link goes and no attempt is made.
    void markLinkUnexpected();
    // Wake or network back: a live link is replaced by a fresh one.
    void markLinkExpected();
    void startReconnectLoop();
    void stopReconnectLoop();
    // One attempt when one is due; answers whether a link is up afterwards.
    QCoro::Task<bool> attemptReconnect(bool force);
    // Discovery saw the phone: worth an attempt if no link is up.
    void phoneSeen(const QString& deviceId);
    // The phone announced itself or the network moved, so it may answer now:
    // an attempt whose dial is still unanswered dials again at once (spaced
    // as the phone admits contacts), else an unforced attempt is made.
    void phoneMayAnswer();

    // The phone's identity inside a pinned link named it anew.
    void refreshPairedDeviceName(const QString& deviceId, const QString& announcedName);

private:
    QCoro::Task<> reconnectLoop(long long loop);
    QCoro::Task<bool> reconnect(QString deviceId, PhoneEndpoint endpoint);
    // The phone's identity inside TLS, or why the handshake failed.
    using Handshake = std::variant<IdentityBody, PairingLinkError>;
    QCoro::Task<Handshake> runReconnectHandshake(std::shared_ptr<ControlLink> link, IdentityBody announced);
    void dropLiveLink();
    void redial(const std::weak_ptr<ControlLink>& attempt);

    TransportSession& session_;
    TransportModules& modules_;
    ClockTimerHandle redial_; // a redial waiting for the phone to admit another contact
};

} // namespace nimbrel
