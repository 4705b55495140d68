/*
 * Brings the control link to the paired phone up and takes it down. A numbered loop and discovery
 * sightings both go through `attemptReconnect`, which admits one attempt at a time; `reconnect`
 * then dials, runs the handshake and either opens the modules' requests or sorts the error. Since
 * each `co_await` lets other code change the session, the counters `reconnectLoop`,
 * `reconnectAttempt` and `generation` tell a resumed step whether it has been overtaken.
 */
#include "network/LinkSupervisor.h"

#include "base/Log.h"
#include "protocol/KDEConnectPairing.h"
#include "protocol/LocalIdentity.h"
#include "network/TransportModules.h"
#include "network/TransportSession.h"

namespace nimbrel {

using namespace std::chrono_literals;

const QList<std::chrono::seconds>& LinkSupervisor::reconnectDelays()
{
    static const QList<std::chrono::seconds> delays {3s, 8s, 15s, 30s, 60s};
    return delays;
}

void LinkSupervisor::dropLiveLink()
{
    // With no link there is nothing to announce, so repeated calls do not repeat the unreachable
    // event.
    if (!session_.activeLink)
        return;
    session_.receiveLoopLink.reset();
    session_.dropActiveLink();
    modules_.photos.endPhotoSession(false);
    session_.emitEvent(device_event::ReachabilityChanged {false});
}

void LinkSupervisor::markLinkUnexpected()
{
    // The flag is cleared before the link goes, so nothing that reacts to the drop can pass the
    // check in `attemptReconnect`.
    session_.linkExpectedReachable = false;
    stopReconnectLoop();
    dropLiveLink();
}

void LinkSupervisor::markLinkExpected()
{
    session_.linkExpectedReachable = true;
    if (!session_.pairedDeviceId)
        return;
    // A handshake still suspended from before finds another generation and discards its result.
    // Clearing `isReconnecting` lets the new loop's first attempt through while that old one is
    // still unwinding.
    ++session_.generation;
    session_.isReconnecting = false;
    dropLiveLink();
    startReconnectLoop();
}

void LinkSupervisor::stopReconnectLoop()
{
    // A sleeping loop is not woken; it sees the changed number at its next check and ends.
    ++session_.reconnectLoop;
}

void LinkSupervisor::startReconnectLoop()
{
    // Taking a new number also retires the previous loop: with loop 4 asleep, this starts loop 5,
    // and 4 returns when it wakes.
    session_.tasks.start(reconnectLoop(++session_.reconnectLoop));
}

QCoro::Task<> LinkSupervisor::reconnectLoop(long long loop)
{
    const QList<std::chrono::seconds>& delays = reconnectDelays();
    // The index stops at the last entry, so failures are followed by pauses of 3, 8, 15, 30, 60,
    // 60 seconds and so on.
    for (qsizetype attempt = 0;; attempt = std::min(attempt + 1, delays.size() - 1)) {
        if (loop != session_.reconnectLoop || !session_.pairedDeviceId || !session_.linkExpectedReachable)
            co_return;
        QCoro::Task<bool> trying = attemptReconnect(true);
        // The conditions are tested again because pairing or loop number may have changed during
        // the dial. Success ends the loop as well; it does not watch the link afterwards.
        if (co_await trying || !session_.pairedDeviceId || loop != session_.reconnectLoop)
            co_return;
        QCoro::Task<> waiting = session_.sleep(delays[attempt]);
        co_await waiting;
    }
}

void LinkSupervisor::phoneSeen(const QString& deviceId)
{
    // With no paired phone the optional is empty and equals no id, so the sighting is ignored.
    if (deviceId == session_.pairedDeviceId)
        phoneMayAnswer();
}

void LinkSupervisor::phoneMayAnswer()
{
    // Non-null just while a reconnect has a link object; before that, as during the spacing wait
    // in `reconnect`, there is nothing to redial.
    const std::shared_ptr<ControlLink> attempt = session_.isReconnecting ? session_.activeLink : nullptr;
    if (!attempt || session_.isLinkUp()) {
        session_.tasks.start(attemptReconnect(false));
        return;
    }
    // One waiting redial covers further sightings, so a burst of them does not reserve more dials.
    if (redial_)
        return;
    const std::chrono::nanoseconds wait = session_.finder.reserveDial(attempt->address());
    if (wait <= 0ns) {
        redial(attempt);
        return;
    }
    // The weak pointer keeps the timer from prolonging the life of a link that was given up during
    // the wait.
    redial_ = session_.clock.schedule(wait, &session_.owner, [this, later = std::weak_ptr(attempt)] {
        redial_.reset();
        redial(later);
    });
}

void LinkSupervisor::redial(const std::weak_ptr<ControlLink>& attempt)
{
    const std::shared_ptr<ControlLink> link = attempt.lock();
    // Everything is checked anew, since the attempt may have ended, succeeded or been replaced
    // during the wait. `link->redial()` stands last so that it is reached only when the other
    // conditions hold.
    if (link && session_.isReconnecting && session_.isActive(link.get()) && !session_.isLinkUp() && link->redial())
        qCInfo(logTransport) << "the phone may answer now: dialled again";
}

QCoro::Task<bool> LinkSupervisor::attemptReconnect(bool force)
{
    const std::optional<PhoneEndpoint> endpoint
        = session_.pairedDeviceId ? session_.finder.dialTarget(*session_.pairedDeviceId) : std::nullopt;
    if (!session_.pairedDeviceId || session_.activeLink || session_.isReconnecting || session_.isPairing
        || !session_.linkExpectedReachable || !endpoint || !session_.pins.pinnedCertificate(*session_.pairedDeviceId))
        co_return session_.activeLink != nullptr;
    const std::chrono::nanoseconds now = session_.sinceBoot();
    // Spacing is measured from the start of the last admitted attempt, forced or not. If that was
    // at 10 s, an unforced one at 11.5 s is dropped and one at 12 s goes ahead.
    if (!force && session_.lastReconnectAt && now - *session_.lastReconnectAt < unforcedSpacing)
        co_return false;
    const long long attempt = ++session_.reconnectAttempt;
    session_.isReconnecting = true;
    session_.lastReconnectAt = now;
    QCoro::Task<bool> dialling = reconnect(*session_.pairedDeviceId, *endpoint);
    const bool up = co_await dialling;
    // After `markLinkExpected` a newer attempt may own the flag; an older one finishing late must
    // not clear it.
    if (session_.reconnectAttempt == attempt)
        session_.isReconnecting = false;
    co_return up;
}

QCoro::Task<bool> LinkSupervisor::reconnect(QString deviceId, PhoneEndpoint endpoint)
{
    const std::optional<QByteArray> pin = session_.pins.pinnedCertificate(deviceId);
    if (session_.pairedDeviceId != deviceId || session_.activeLink || !pin)
        co_return session_.activeLink != nullptr;
    // Tickets handed out earlier become stale here, and the value is kept to recognise after each
    // wait that this attempt was overtaken.
    const long long generation = ++session_.generation;
    session_.receiveLoopLink.reset();
    // The phone takes a broadcast from us as a contact too.
    const std::shared_ptr<void> quiet = session_.finder.pauseBroadcasts();
    const std::chrono::nanoseconds spacing = session_.finder.reserveDial(endpoint.address);
    if (spacing > 0ns) {
        QCoro::Task<> waiting = session_.sleep(spacing);
        co_await waiting;
        if (session_.generation != generation || session_.activeLink)
            co_return session_.activeLink != nullptr;
    }

    TransportSession::LinkOrError made = session_.makeControlLink(endpoint, pin);
    if (std::holds_alternative<DeviceIdentityStore::StoreError>(made)) {
        // A locked key store fails this attempt only; the loop comes back.
        qCInfo(logTransport) << "reconnect waits for the key store";
        co_return false;
    }
    const std::shared_ptr<ControlLink> link = std::get<std::shared_ptr<ControlLink>>(std::move(made));
    // The link is published before the handshake so that `phoneMayAnswer` can redial it and
    // `dropLiveLink` can drop it while it is still connecting.
    session_.activeLink = link;
    QCoro::Task<Handshake> handshaking = runReconnectHandshake(link, endpoint.identity);
    const Handshake result = co_await handshaking;

    if (const auto* phone = std::get_if<IdentityBody>(&result)) {
        // The phone answered, but for an attempt that no longer counts. Just this link is
        // cancelled; `activeLink` may already belong to another attempt.
        if (session_.generation != generation || session_.pairedDeviceId != deviceId) {
            link->cancel();
            co_return false;
        }
        session_.pairedAddress = endpoint.address;
        refreshPairedDeviceName(deviceId, phone->deviceName);
        session_.markLinkUp(link);
        session_.emitEvent(device_event::ReachabilityChanged {true});
        // The reconciles open before the packets that came with the identity.
        modules_.conversations.requestConversations(session_.ticket());
        modules_.notifications.requestNotifications(session_.ticket(), false);
        modules_.contacts.requestContactTimestamps(session_.ticket());
        modules_.media.requestMediaPlayers(session_.ticket());
        modules_.receiveLoop.start(link);
        co_return true;
    }
    link->cancel();
    // An overtaken attempt must not judge the phone: its error may come from its own cancellation,
    // so it neither marks an address refused nor forgets the pairing.
    if (session_.generation != generation)
        co_return false;
    if (session_.activeLink == link)
        session_.activeLink.reset();
    // Errors other than the two below change nothing more; the attempt just reports false.
    const PairingLinkError error = std::get<PairingLinkError>(result);
    if (std::holds_alternative<link_error::TrustRejected>(error)) {
        // Anyone on the network can answer at an address discovery heard:
        // this one fails, the pairing and the phone's other addresses stay.
        qCWarning(logTransport) << "the phone's certificate at" << endpoint.address << "is not its pin";
        session_.finder.markRefused(deviceId, endpoint.address);
        session_.emitEvent(device_event::PhoneIdentityChanged {deviceId, endpoint.address});
    } else if (std::holds_alternative<link_error::RemoteRejected>(error)) {
        // The pinned phone itself ended the pairing.
        modules_.memory.forgetPhone(deviceId);
    }
    co_return false;
}

QCoro::Task<LinkSupervisor::Handshake> LinkSupervisor::runReconnectHandshake(std::shared_ptr<ControlLink> link,
                                                                             IdentityBody announced)
{
    // Declared before the timer that refers to it, so it is destroyed after the timer handle.
    bool timedOut = false;
    const ClockTimerHandle deadline = session_.clock.schedule(handshakeWindow, &session_.owner, [&timedOut, link] {
        timedOut = true;
        link->cancel();
    });
    // Once the deadline has cancelled the link, whatever error surfaces is reported as a failed
    // connection. A timeout therefore cannot pass for a rejection, which would make `reconnect`
    // refuse the address or forget the phone.
    const auto failed = [&](const PairingLinkError& error) -> Handshake {
        link->cancel();
        return timedOut ? PairingLinkError(link_error::ConnectionFailed {}) : error;
    };
    QCoro::Task<std::optional<PairingLinkError>> connecting = link->connect();
    if (const std::optional<PairingLinkError> error = co_await connecting)
        co_return failed(*error);
    QCoro::Task<std::optional<PairingLinkError>> introducing = link->send(session_.insideIdentityLine());
    if (const std::optional<PairingLinkError> error = co_await introducing)
        co_return failed(*error);
    for (;;) {
        QCoro::Task<ControlLink::Read> reading = link->receiveFrames(session_.clock);
        const ControlLink::Read read = co_await reading;
        if (const auto* error = std::get_if<PairingLinkError>(&read))
            co_return failed(*error);
        const QList<QByteArray>& frames = std::get<QList<QByteArray>>(read);
        for (qsizetype i = 0; i < frames.size(); ++i) {
            const KDEConnectPairing::LinkFrame frame = KDEConnectPairing::classify(frames[i]);
            if (const auto* identity = std::get_if<KDEConnectPairing::link_frame::PeerIdentity>(&frame)) {
                // The identity inside the link must match the announced id and protocol version. A
                // mismatch counts as a failed connection, so the pairing stays.
                if (identity->body.deviceId != announced.deviceId
                    || identity->body.protocolVersion != announced.protocolVersion)
                    co_return failed(link_error::ConnectionFailed {});
                // What came with the identity is the phone's opening packets.
                link->unread(frames.mid(i + 1));
                co_return identity->body;
            }
            // Just a reply with `pair` false ends the handshake; other frames ahead of the
            // identity are skipped.
            if (const auto* reply = std::get_if<KDEConnectPairing::link_frame::PairReply>(&frame);
                reply && !reply->body.pair)
                co_return failed(link_error::RemoteRejected {});
        }
    }
}

void LinkSupervisor::refreshPairedDeviceName(const QString& deviceId, const QString& announcedName)
{
    const std::optional<QString> name = LocalIdentity::sanitizedDeviceName(announcedName);
    // An unusable or unchanged name causes neither a store write nor an event.
    if (!name || !session_.featureState || session_.featureState->deviceName == *name)
        return;
    session_.featureState->deviceName = *name;
    session_.pairedStore.save(deviceId, *name);
    session_.emitEvent(device_event::PairingRestored {session_.featureState->currentStatus()});
}

} // namespace nimbrel
