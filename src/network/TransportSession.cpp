/*
 * Holds the steps that change or use the shared link state: sleeping, closing, marking and
 * dropping the link, sending and making new links. A ticket ties a coroutine to one link and one
 * generation, so work that resumes after a wait can tell that its link was given up. Packets go
 * out only on a link that is both active and marked up.
 */
#include "network/TransportSession.h"

#include "protocol/IdentityBody.h"

namespace nimbrel {

// The test for a null activeLink matters: a ticket taken without a link would otherwise match a
// session without one, null against null.
bool LinkTicket::isCurrent() const
{
    return session && session->generation == generation && session->activeLink
        && session->activeLink == link.lock();
}

TransportSession::TransportSession(TransportServices services, QObject& owner, Events events)
    : identity(std::move(services.identity))
    , clock(services.clock)
    , settings(services.settings)
    , identities(services.identities)
    , finder(services.finder)
    , folders(std::move(services.folders))
    , owner(owner)
    , pins(services.settings)
    , pairedStore(services.settings)
    , events_(std::move(events))
{
}

QCoro::Task<> TransportSession::sleep(std::chrono::nanoseconds delay)
{
    if (closing || delay <= std::chrono::nanoseconds(0))
        co_return;
    OneShot<bool> woken;
    // The list and the timer share this shot, so either the clock or close() can wake the sleeper.
    sleepers_.append(woken);
    const ClockTimerHandle timer = clock.schedule(delay, &owner, [woken]() mutable { woken.deliver(true); });
    co_await woken;
    sleepers_.removeIf([](const OneShot<bool>& sleeper) { return sleeper.isDelivered(); });
}

void TransportSession::close()
{
    // Set before anything is woken: a coroutine that resumes can then neither sleep again nor emit
    // an event.
    closing = true;
    ++generation;
    ++reconnectLoop;
    receiveLoopLink.reset();
    dropActiveLink();
    // The list is emptied before the loop, so a sleeper that resumes during it can prune sleepers_
    // without changing the list being walked.
    for (OneShot<bool> sleeper : std::exchange(sleepers_, {}))
        sleeper.deliver(false);
}

void TransportSession::markLinkUp(const std::shared_ptr<ControlLink>& link)
{
    // Marking the same link again keeps its first time.
    if (receiveLoopLink.lock() != link && featureState)
        featureState->linkUpAt = clock.now().toMSecsSinceEpoch();
    receiveLoopLink = link;
}

void TransportSession::dropActiveLink()
{
    // activeLink is cleared before the cancel, so code that the cancel sets off already finds the
    // link gone.
    if (const std::shared_ptr<ControlLink> link = std::exchange(activeLink, nullptr))
        link->cancel();
}

// With 3 sends, spacing 1 s and settle 2 s, the writes start at about 0, 1 and 2 s and the call
// ends at about 4 s, plus the time spent writing. The ticket is not checked again after the last
// wait, so true does not mean that the link is still current.
QCoro::Task<bool> TransportSession::sendSpaced(QByteArray bytes, LinkTicket ticket, int sends,
                                              std::chrono::nanoseconds spacing, std::chrono::nanoseconds settle)
{
    for (int sent = 0; sent < sends; ++sent) {
        if (!ticket.isCurrent())
            co_return false;
        // A failed write counts as a send; the link's end is reported on its own.
        QCoro::Task<bool> sending = sendOnLink(bytes, ticket);
        co_await sending;
        QCoro::Task<> waiting = sleep(sent + 1 == sends ? settle : spacing);
        co_await waiting;
    }
    co_return true;
}

QCoro::Task<bool> TransportSession::sendOnLink(QByteArray bytes, LinkTicket ticket)
{
    // This shared pointer keeps the link alive across the await, even if the session drops it
    // meanwhile.
    const std::shared_ptr<ControlLink> link = ticket.currentLink();
    // A link still being made is not written to: that would break its handshake.
    if (!link || receiveLoopLink.lock() != link)
        co_return false;
    QCoro::Task<std::optional<PairingLinkError>> sending = link->send(std::move(bytes));
    const std::optional<PairingLinkError> failure = co_await sending;
    if (failure) {
        // The receive loop sees the end and reports the link lost.
        link->cancel();
        co_return false;
    }
    co_return true;
}

// The new link is only returned: until the caller makes it activeLink and markLinkUp has run,
// sendOnLink refuses it. A key store error returns before any link is created.
TransportSession::LinkOrError TransportSession::makeControlLink(const PhoneEndpoint& endpoint,
                                                                std::optional<QByteArray> pin)
{
    DeviceIdentityStore::Result loaded = identities.loadOrCreate(identity.deviceId, clock.now());
    if (const auto* error = std::get_if<DeviceIdentityStore::StoreError>(&loaded))
        return *error;
    // The line sent in clear is addressed to the phone's id and protocol version;
    // insideIdentityLine names no target.
    const IdentityBody::Target target {endpoint.identity.deviceId, endpoint.identity.protocolVersion};
    const QByteArray clearLine = line(QStringLiteral("kdeconnect.identity"),
                                      IdentityBody::ofThisComputer(identity, target).toJson());
    auto* link = new KDEPairingLink(endpoint.address, quint16(endpoint.tcpPort), clearLine,
                                    std::get<TlsIdentity>(std::move(loaded)), endpoint.identity.deviceId,
                                    std::move(pin), clock, &owner);
    return std::make_shared<ControlLink>(link, endpoint.address);
}

QByteArray TransportSession::insideIdentityLine() const
{
    return line(QStringLiteral("kdeconnect.identity"), IdentityBody::ofThisComputer(identity).toJson());
}

// Any key store error becomes nothing here; makeControlLink passes the error on instead.
std::optional<QByteArray> TransportSession::ourCertificate() const
{
    DeviceIdentityStore::Result loaded = identities.loadOrCreate(identity.deviceId, clock.now());
    if (const auto* tls = std::get_if<TlsIdentity>(&loaded))
        return tls->certificateDer;
    return std::nullopt;
}

} // namespace nimbrel
