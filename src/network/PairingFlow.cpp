/*
 * Runs a pairing the user asked for, from choosing the phone to starting its receive loop. pair
 * clears the earlier pairing state, looks up where to dial and leaves the attempts to
 * pairWithRetries, which makes a fresh link for each round. session_.generation ties the steps
 * together: a new pairing and a cancel both raise it, so a coroutine that wakes up holding an
 * older number knows it has been superseded. An accepted phone is remembered and its link marked
 * up before the modules send their first requests.
 */
#include "network/PairingFlow.h"

#include "base/Log.h"
#include "network/TransportModules.h"
#include "network/TransportSession.h"

namespace nimbrel {

bool PairingFlow::isRetryablePairingLinkError(const PairingLinkError& error)
{
    // Any error outside these three ends the pairing at once, even with time left in the window.
    return std::holds_alternative<link_error::TlsHandshakeFailed>(error)
        || std::holds_alternative<link_error::ConnectionFailed>(error)
        || std::holds_alternative<link_error::HandshakeStalled>(error);
}

bool PairingFlow::isCurrent(long long generation) const
{
    // The number shows that no other pairing or cancel came in between, the flag that the pairing
    // has not ended.
    return session_.generation == generation && session_.isPairing;
}

void PairingFlow::cancelPairing()
{
    if (!session_.isPairing)
        return;
    // Raised before the link is dropped, so an attempt woken by the drop already sees itself
    // superseded. One that holds 7 finds 8 here and leaves without reporting a failure.
    ++session_.generation;
    session_.isPairing = false;
    session_.dropActiveLink();
}

QCoro::Task<> PairingFlow::pair(QString deviceId)
{
    if (session_.isPairing)
        co_return;
    // Set before the first suspension, so a second call made while this one waits is turned away
    // above.
    session_.isPairing = true;
    const long long generation = ++session_.generation;
    // Copied before the pairing state is cleared, since it is compared with the new choice
    // afterwards.
    const std::optional<QString> previous = session_.pairedDeviceId;
    modules_.memory.clearPairingState();
    // A phone paired before is over once another is chosen.
    if (previous && previous != deviceId)
        modules_.memory.forgetStoredPhone(*previous);

    const std::optional<PhoneEndpoint> endpoint = session_.finder.dialTarget(deviceId);
    if (!endpoint) {
        session_.emitEvent(device_event::PairingFailed {PairingFailure::timedOut});
        // After a cancel, the flag may already belong to a newer pairing, so it is cleared only
        // while the number is unchanged.
        if (session_.generation == generation)
            session_.isPairing = false;
        co_return;
    }

    QCoro::Task<std::optional<Answered>> attempts = pairWithRetries(deviceId, *endpoint, generation);
    const std::optional<Answered> answered = co_await attempts;
    // No answer at all needs no handling here: pairWithRetries has already reported a failure, or
    // the pairing was superseded and ends silently.
    if (answered && answered->answer.outcome == PairOutcome::rejected) {
        // Another link may have become the active one, and that one must stay.
        if (session_.activeLink == answered->link)
            session_.activeLink.reset();
        answered->link->cancel();
        session_.emitEvent(device_event::PairingFailed {PairingFailure::rejected});
    } else if (answered) {
        modules_.memory.rememberAcceptedPhone(deviceId, answered->answer.phone, *answered->link);
        session_.markLinkUp(answered->link);
        // The refreshes open their reconciles first, so that what came with
        // the answer counts as listed in them.
        modules_.conversations.requestConversations(session_.ticket());
        modules_.notifications.requestNotifications(session_.ticket(), false);
        modules_.contacts.requestContactTimestamps(session_.ticket());
        modules_.media.requestMediaPlayers(session_.ticket());
        modules_.receiveLoop.start(answered->link);
    }
    if (session_.generation == generation)
        session_.isPairing = false;
}

QCoro::Task<std::optional<PairingFlow::Answered>> PairingFlow::pairWithRetries(QString deviceId, PhoneEndpoint endpoint,
                                                                               long long generation)
{
    // The deadline is tested only at the top of a round. An attempt begun at 24 s is not cut off
    // by it at 25 s, but no further one starts.
    const std::chrono::nanoseconds deadline = session_.sinceBoot() + attemptWindow;
    // The phone takes a broadcast from us as a contact too.
    const std::shared_ptr<void> quiet = session_.finder.pauseBroadcasts();
    for (;;) {
        if (!isCurrent(generation))
            co_return std::nullopt;
        if (session_.sinceBoot() >= deadline) {
            session_.dropActiveLink();
            session_.emitEvent(device_event::PairingFailed {PairingFailure::timedOut});
            co_return std::nullopt;
        }
        // A positive result is the time still to wait before this address may be dialled; at zero
        // the dial goes ahead at once.
        const std::chrono::nanoseconds spacing = session_.finder.reserveDial(endpoint.address);
        if (spacing > std::chrono::nanoseconds(0)) {
            QCoro::Task<> waiting = session_.sleep(spacing);
            co_await waiting;
            // The pairing may have been cancelled during the wait, and no link should be made for
            // it then.
            if (!isCurrent(generation))
                co_return std::nullopt;
        }

        // A user-started pairing takes whatever certificate the phone has
        // now; it replaces the pin only once the phone accepts.
        TransportSession::LinkOrError made = session_.makeControlLink(endpoint, std::nullopt);
        // An unavailable key store is tried again every 400 ms until the deadline; any other store
        // error is final. No link was made in either case, so there is none to cancel.
        if (const auto* error = std::get_if<DeviceIdentityStore::StoreError>(&made)) {
            if (*error == DeviceIdentityStore::StoreError::keychainUnavailable) {
                // Locked, not missing: the user may unlock it while we wait.
                qCInfo(logTransport) << "pairing waits for the key store";
                QCoro::Task<> waiting = session_.sleep(retryPause);
                co_await waiting;
                continue;
            }
            session_.dropActiveLink();
            session_.emitEvent(device_event::PairingFailed {PairingFailure::timedOut});
            co_return std::nullopt;
        }
        const std::shared_ptr<ControlLink> link = std::get<std::shared_ptr<ControlLink>>(std::move(made));
        // Made active before the attempt begins, so that cancelPairing can drop it while it is
        // still connecting.
        session_.activeLink = link;

        const auto showKey = [this, generation, deviceId](const QString& key) {
            // Keeps a superseded attempt from showing its key once the user has moved on.
            if (isCurrent(generation))
                session_.emitEvent(device_event::PairingVerification {deviceId, key});
        };
        QCoro::Task<PairingSession::Result> attempt
            = PairingSession::run(session_, link, endpoint.identity, showKey);
        const PairingSession::Result result = co_await attempt;

        if (const auto* answer = std::get_if<PairingSession::Answer>(&result)) {
            // An answer that arrives after a cancel is thrown away together with its link, even if
            // the phone accepted.
            if (session_.generation == generation)
                co_return Answered {link, *answer};
            link->cancel();
            co_return std::nullopt;
        }
        const PairingLinkError error = std::get<PairingLinkError>(result);
        // A link serves one attempt only, so it is cancelled before a retry as well as before
        // giving up.
        link->cancel();
        if (session_.generation != generation)
            co_return std::nullopt;
        // A connection that fails 3 s into the window leads to the next round at about 3.4 s, or
        // later if reserveDial asks for more time.
        if (isRetryablePairingLinkError(error)) {
            QCoro::Task<> waiting = session_.sleep(retryPause);
            co_await waiting;
            continue;
        }
        if (session_.activeLink == link)
            session_.activeLink.reset();
        session_.emitEvent(device_event::PairingFailed {PairingFailure::timedOut});
        co_return std::nullopt;
    }
}

} // namespace nimbrel
