/*
 * Runs one pairing attempt as a single coroutine: connect, send our identity, wait for the
 * phone's, show the key, send the request, then read until a pair reply. One deadline covers all
 * of it and works by cancelling the link, which makes the pending step fail. Each failure leaves
 * through the same helper, so the link is cancelled and a timeout is told apart from other errors.
 * On an answer the link stays open for the caller.
 */
#include "network/PairingSession.h"

#include "protocol/PairingVerification.h"
#include "network/TransportSession.h"

namespace nimbrel::PairingSession {

namespace {

// Needs both certificates and a readable public key from each, otherwise there is no key. The
// peer's certificate is captured by the link, so this is called only after connecting.
std::optional<QString> verificationKey(TransportSession& session, const ControlLink& link, qint64 timestamp)
{
    const std::optional<QByteArray> ours = session.ourCertificate();
    const std::optional<QByteArray> theirs = link.capturedLeafDer();
    if (!ours || !theirs)
        return std::nullopt;
    const auto ourKey = PairingVerification::publicKeyOfCertificate(*ours);
    const auto theirKey = PairingVerification::publicKeyOfCertificate(*theirs);
    if (!ourKey || !theirKey)
        return std::nullopt;
    return PairingVerification::key(*ourKey, *theirKey, timestamp);
}

} // namespace

QCoro::Task<Result> run(TransportSession& session, std::shared_ptr<ControlLink> link, IdentityBody expected,
                        std::function<void(const QString& key)> showKey)
{
    // The window covers the dial too: when it ends, the link is cut and
    // whatever waits on it fails.
    bool timedOut = false;
    // The flag is set before the cancel, so whoever wakes from the cut link already sees a
    // timeout. It lives in this coroutine's frame and is declared before the handle, so it
    // outlives it.
    const ClockTimerHandle deadline = session.clock.schedule(replyWindow, &session.owner, [&timedOut, link] {
        timedOut = true;
        link->cancel();
    });
    const auto failed = [&](const PairingLinkError& error) -> Result {
        link->cancel();
        // A cut link reports some error of its own; after the deadline that is replaced by
        // PairReplyTimedOut.
        return timedOut ? PairingLinkError(link_error::PairReplyTimedOut {}) : error;
    };

    QCoro::Task<std::optional<PairingLinkError>> connecting = link->connect();
    if (const std::optional<PairingLinkError> error = co_await connecting)
        co_return failed(*error);
    QCoro::Task<std::optional<PairingLinkError>> introducing = link->send(session.insideIdentityLine());
    if (const std::optional<PairingLinkError> error = co_await introducing)
        co_return failed(*error);

    // Built once and sent again byte for byte. The verification key is derived from this
    // timestamp, so a request rebuilt with a new time would no longer match the key on screen.
    const NetworkPacket request = KDEConnectPairing::pairRequestPacket(session.clock.now());
    const QByteArray requestLine = request.wireData();
    const qint64 timestamp = request.body.value(QStringLiteral("timestamp")).toInteger();
    bool requested = false;
    IdentityBody phone;

    for (;;) {
        QCoro::Task<ControlLink::Read> reading
            = link->receiveFrames(session.clock, requested ? std::optional<std::chrono::nanoseconds>(resendInterval)
                                                           : std::nullopt);
        ControlLink::Read read = co_await reading;
        if (const auto* error = std::get_if<PairingLinkError>(&read))
            co_return failed(*error);
        if (std::holds_alternative<ControlLink::Quiet>(read)) {
            QCoro::Task<std::optional<PairingLinkError>> again = link->send(requestLine);
            if (const std::optional<PairingLinkError> error = co_await again)
                co_return failed(*error);
            continue;
        }
        const QList<QByteArray> frames = std::get<QList<QByteArray>>(std::move(read));
        for (qsizetype i = 0; i < frames.size(); ++i) {
            const KDEConnectPairing::LinkFrame frame = KDEConnectPairing::classify(frames[i]);
            if (const auto* identity = std::get_if<KDEConnectPairing::link_frame::PeerIdentity>(&frame)) {
                // Every identity frame is checked, later ones too: the id and protocol version
                // must be those the caller expected to reach.
                if (identity->body.deviceId != expected.deviceId
                    || identity->body.protocolVersion != expected.protocolVersion)
                    co_return failed(link_error::ConnectionFailed {});
                // A repeated identity neither replaces the stored one nor triggers a second key or
                // request.
                if (requested)
                    continue;
                requested = true;
                phone = identity->body;
                if (const std::optional<QString> key = verificationKey(session, *link, timestamp))
                    showKey(*key);
                QCoro::Task<std::optional<PairingLinkError>> asking = link->send(requestLine);
                if (const std::optional<PairingLinkError> error = co_await asking)
                    co_return failed(*error);
            } else if (const auto* reply = std::get_if<KDEConnectPairing::link_frame::PairReply>(&frame)) {
                // A yes before our request, or one with a timestamp, is the
                // phone's own request; its acceptance carries none.
                if (reply->body.pair && (!requested || reply->body.timestamp))
                    continue;
                // Frames read together with the reply go back to the link. With four frames and
                // the reply at index 1, those at 2 and 3 are returned.
                link->unread(frames.mid(i + 1));
                // A refusal is taken even before our request went out; the identity in the answer
                // is then still empty.
                co_return Answer {KDEConnectPairing::outcome(reply->body), phone};
            }
        }
    }
}

} // namespace nimbrel::PairingSession
