/*
 * Runs one control connection to a phone: it dials, sends the identity line in plain text, then
 * does the TLS handshake as the server and checks the phone's certificate against the pin. Socket
 * notifiers drive everything on the link's own thread, through advanceConnect() until the link is
 * connected and pump() afterwards. connect() and send() are coroutines that sleep until
 * stateMoved() wakes them, then look at phase_ and the byte totals again. A link is used once:
 * after closeConnection() the phase stays closed and connect() refuses.
 */
#include "protocol/KDEPairingLink.h"

#include "protocol/PeerPin.h"

#include <QPointer>
#include <QThread>

#include <poll.h>

namespace nimbrel {

namespace {

constexpr qsizetype readChunk = 64 * 1024;
// A phone that never pauses must not hold the event loop: after this much,
// reading goes on in the next turn.
constexpr qsizetype readPerTurn = 4 * 1024 * 1024;
// Sent bytes are dropped from the front of the queue in pieces this large,
// not on every partial write.
constexpr qsizetype compactAfter = 1024 * 1024;

// Deletion is left to the event loop, because destroying a notifier inside its own signal would
// pull the object from under the running call.
void dropNotifier(std::unique_ptr<QSocketNotifier>& notifier)
{
    if (!notifier)
        return;
    // It may be the one whose signal is running now.
    notifier->setEnabled(false);
    notifier.release()->deleteLater();
}

} // namespace

KDEPairingLink::KDEPairingLink(QString host, quint16 port, QByteArray identityLine, TlsIdentity identity,
                               QString peerDeviceId, std::optional<QByteArray> pinnedDer, Clock& clock, QObject* parent,
                               Timing timing)
    : QObject(parent)
    , host_(std::move(host))
    , port_(port)
    , identityLine_(std::move(identityLine))
    , identity_(std::move(identity))
    , peerDeviceId_(std::move(peerDeviceId))
    , pinnedDer_(std::move(pinnedDer))
    , clock_(clock)
    , timing_(timing)
    , readBuffer_(readChunk, Qt::Uninitialized)
{
}

KDEPairingLink::~KDEPairingLink()
{
    closeConnection();
}

// Works only on a fresh link. An empty result means connected; otherwise it carries the error that
// ended the attempt.
QCoro::Task<std::optional<PairingLinkError>> KDEPairingLink::connect()
{
    if (phase_ != Phase::fresh || cell_.cancelled())
        co_return link_error::ConnectionFailed {};
    ignoreBrokenPipes();
    if (!dial()) {
        fail(link_error::ConnectionFailed {});
        co_return link_error::ConnectionFailed {};
    }
    phase_ = Phase::dialling;
    startDeadline(timing_.dial);

    // A wake-up says only that something changed, so the phase is tested again after each one.
    while (phase_ != Phase::connected && phase_ != Phase::closed)
        co_await StateWait {this};
    if (phase_ == Phase::connected)
        co_return std::nullopt;
    co_return error_.value_or(link_error::ConnectionFailed {});
}

QCoro::Task<std::optional<PairingLinkError>> KDEPairingLink::send(QByteArray frame)
{
    if (phase_ != Phase::connected)
        co_return link_error::Closed {};
    if (frame.isEmpty())
        co_return std::nullopt;
    outbound_.append(frame);
    queuedTotal_ += quint64(frame.size());
    // The totals only grow, so this mark stays right while the queue is compacted. With 100 bytes
    // queued so far and a frame of 50, the mark is 150, and the caller resumes once sentTotal_
    // reaches it.
    const quint64 mark = queuedTotal_;
    // Written from the event loop, so a caller never sees frames or an ending
    // signalled from inside its own send().
    watch(true, true);
    while (sentTotal_ < mark) {
        if (phase_ != Phase::connected)
            co_return error_.value_or(link_error::Closed {});
        co_await StateWait {this};
    }
    co_return std::nullopt;
}

// May be called from another thread. The thread is compared first, so phase_, tls_ and the queue
// are read only on the link's own thread.
void KDEPairingLink::cancel()
{
    // On the link's own thread (the transport ending, the link replaced) the
    // phone is told first, with TLS's close alert, unless a record is half out.
    if (QThread::currentThread() == thread() && phase_ == Phase::connected && tls_ && outboundSent_ == outbound_.size())
        tls_->sendCloseAlert();
    // Marked at once, ahead of the queued part, so work already running on the link sees the
    // cancel and fail() no longer emits ended().
    cell_.cancel();
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A failure that came first keeps its own error.
            if (phase_ == Phase::closed)
                return;
            error_ = phase_ == Phase::connected ? PairingLinkError(link_error::Closed {})
                                                : PairingLinkError(link_error::ConnectionFailed {});
            closeConnection();
            stateMoved();
        },
        Qt::QueuedConnection);
}

bool KDEPairingLink::dial()
{
    // The socket in hand is dropped only once the new dial is under way.
    const std::optional<in_addr> address = parseIPv4(host_);
    UniqueFd socket = address ? startDial(*address, port_) : UniqueFd();
    if (!socket.valid())
        return false;
    dropNotifier(readNotifier_);
    dropNotifier(writeNotifier_);
    // cell_ lets go of the old descriptor before socket_ is replaced; once closed, that number can
    // be handed out again for something else.
    cell_.forget();
    socket_ = std::move(socket);
    if (!cell_.adopt(socket_.get()))
        return false;
    readNotifier_ = std::make_unique<QSocketNotifier>(socket_.get(), QSocketNotifier::Read);
    writeNotifier_ = std::make_unique<QSocketNotifier>(socket_.get(), QSocketNotifier::Write);
    QObject::connect(readNotifier_.get(), &QSocketNotifier::activated, this, &KDEPairingLink::onSocketEvent);
    QObject::connect(writeNotifier_.get(), &QSocketNotifier::activated, this, &KDEPairingLink::onSocketEvent);
    // A non-blocking dial reports its end, good or bad, by the socket becoming writable.
    watch(false, true);
    return true;
}

// True only when a new dial has replaced the old one. The deadline set in connect() is not
// restarted, so repeated redials cannot stretch the total dialling time.
bool KDEPairingLink::redial()
{
    if (phase_ != Phase::dialling || cell_.cancelled())
        return false;
    // A dial answered meanwhile goes on: the phone has taken that contact.
    if (waitFor(socket_.get(), POLLOUT, {}) != 0 && dialSucceeded(socket_.get()))
        return false;
    // A fresh dial refused at once leaves the first one going; a cancel
    // meanwhile ends the link on its own.
    return dial();
}

void KDEPairingLink::stateMoved()
{
    // Several changes in one turn share a single queued wake-up.
    if (waiting_.empty() || wakeQueued_)
        return;
    wakeQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before anyone resumes, so a change made by a resumed caller queues a new
            // wake-up. The list is swapped out for the same reason: a caller that waits again
            // joins the next round.
            wakeQueued_ = false;
            const QPointer<KDEPairingLink> alive(this);
            for (std::coroutine_handle<> handle : std::exchange(waiting_, {})) {
                // A resumed caller may have destroyed the link; the rest then stay suspended.
                if (!alive)
                    return;
                handle.resume();
            }
        },
        Qt::QueuedConnection);
}

// Returns a copy under the lock, as the caller may be on another thread. Stays empty when the link
// was given a pin.
std::optional<QByteArray> KDEPairingLink::capturedLeafDer() const
{
    std::lock_guard lock(captureMutex_);
    return capturedLeafDer_;
}

// Both notifiers end here. Which one fired does not matter, since each step tries its work and
// asks again for what it lacks.
void KDEPairingLink::onSocketEvent()
{
    if (phase_ == Phase::connected)
        pump();
    else if (phase_ != Phase::fresh && phase_ != Phase::closed)
        advanceConnect();
}

// Goes as far as it can in one call, falling from one phase into the next, and returns when the
// socket would block. The next event enters again at the phase that was reached.
void KDEPairingLink::advanceConnect()
{
    if (cell_.cancelled()) {
        fail(link_error::ConnectionFailed {});
        return;
    }
    if (phase_ == Phase::dialling) {
        if (!dialSucceeded(socket_.get())) {
            fail(link_error::ConnectionFailed {});
            return;
        }
        tuneControlSocket(socket_.get());
        phase_ = Phase::sendingIdentity;
    }
    if (phase_ == Phase::sendingIdentity) {
        // The whole line must be out before TLS starts on the same socket. If 200 of 600 bytes
        // went out, the next event goes on from byte 200.
        while (identityWritten_ < identityLine_.size()) {
            const qsizetype sent = sendPlain(socket_.get(), identityLine_.constData() + identityWritten_,
                                             identityLine_.size() - identityWritten_);
            if (sent < 0) {
                fail(link_error::ConnectionFailed {});
                return;
            }
            if (sent == 0) {
                watch(false, true);
                return;
            }
            identityWritten_ += sent;
        }
        startHandshake();
        // startHandshake() may have failed and closed the link, leaving no tls_ to use below.
        if (phase_ != Phase::handshaking)
            return;
    }

    const TlsStep step = tls_->handshake();
    switch (step.progress) {
    case TlsProgress::wantRead:
        watch(true, false);
        return;
    case TlsProgress::wantWrite:
        watch(false, true);
        return;
    case TlsProgress::closed:
    case TlsProgress::failed:
        fail(cell_.cancelled() ? PairingLinkError(link_error::ConnectionFailed {})
                               : PairingLinkError(step.error));
        return;
    case TlsProgress::done:
        break;
    }

    // Before any data byte moves either way.
    const PeerPinCheck check = checkPeerPin(tls_->ssl(), pinnedDer_);
    // Without a certificate there is nothing to compare or keep, so this counts as a failed
    // handshake rather than a rejected phone.
    if (check.leafDer.isEmpty()) {
        fail(link_error::TlsHandshakeFailed {});
        return;
    }
    if (!check.accepted) {
        fail(link_error::TrustRejected {});
        return;
    }
    // With no pin, the certificate is kept so that it can be read through capturedLeafDer().
    if (!pinnedDer_) {
        std::lock_guard lock(captureMutex_);
        capturedLeafDer_ = check.leafDer;
    }
    deadline_.reset();
    phase_ = Phase::connected;
    // Both notifiers rest until the queued pump() runs; otherwise a socket event could deliver
    // frames before connect() has returned to its caller.
    watch(false, false);
    stateMoved();
    // Bytes that came with the handshake are read once connect() has
    // resumed its caller, after the resumption that stateMoved queued.
    QMetaObject::invokeMethod(this, &KDEPairingLink::pump, Qt::QueuedConnection);
}

void KDEPairingLink::startDeadline(std::chrono::milliseconds span)
{
    // The new timer takes the place of the old one, so the handshake gets its own span instead of
    // what dialling left over. The phase at the moment it fires picks the error.
    deadline_ = clock_.schedule(span, this, [this] {
        fail(phase_ == Phase::handshaking ? PairingLinkError(link_error::HandshakeStalled {})
                                          : PairingLinkError(link_error::ConnectionFailed {}));
    });
}

void KDEPairingLink::startHandshake()
{
    tls_ = TlsStream::over(makeTlsContext(TlsRole::server, identity_), socket_.get(), TlsRole::server);
    if (!tls_) {
        fail(link_error::TlsHandshakeFailed {});
        return;
    }
    phase_ = Phase::handshaking;
    startDeadline(timing_.handshake);
}

void KDEPairingLink::pump()
{
    if (phase_ != Phase::connected)
        return;
    // False means the link has closed, or was even destroyed by a slot, so no member may be
    // touched after it.
    if (!flush() || !readAvailable())
        return;
    // A socket is writable nearly all the time, so write events are asked for only while bytes are
    // queued or TLS needs to write in order to read. Left on, they would keep the event loop
    // spinning.
    watch(true, outboundSent_ < outbound_.size() || readWantsWrite_);
}

// Writes queued bytes until the queue is empty or TLS must wait. Returns false once the link has
// failed.
bool KDEPairingLink::flush()
{
    qsizetype moved = 0;
    while (outboundSent_ < outbound_.size()) {
        const TlsStep step = tls_->write(outbound_.constData() + outboundSent_, outbound_.size() - outboundSent_);
        outboundSent_ += step.bytes;
        moved += step.bytes;
        if (step.progress == TlsProgress::wantRead || step.progress == TlsProgress::wantWrite)
            break;
        if (step.progress == TlsProgress::closed || step.progress == TlsProgress::failed) {
            fail(step.progress == TlsProgress::closed ? PairingLinkError(link_error::Closed {})
                                                      : PairingLinkError(step.error));
            return false;
        }
    }
    // An empty queue is simply reset. With 1.5 MiB sent out of 4 MiB, the sent part is cut off and
    // 2.5 MiB remain from offset 0; below 1 MiB the offset alone moves on.
    if (outboundSent_ == outbound_.size()) {
        outbound_.clear();
        outboundSent_ = 0;
    } else if (outboundSent_ >= compactAfter) {
        outbound_.remove(0, outboundSent_);
        outboundSent_ = 0;
    }
    if (moved > 0) {
        sentTotal_ += quint64(moved);
        stateMoved();
    }
    return true;
}

// Reads until TLS has no more, and returns false when the link is closed or gone.
bool KDEPairingLink::readAvailable()
{
    readWantsWrite_ = false;
    const QPointer<KDEPairingLink> alive(this);
    for (qsizetype turn = 0;; turn += readChunk) {
        // Comes after 64 reads, as 4 MiB is 64 times 64 KiB. The rest needs the queued pump(): TLS
        // may already hold decrypted bytes for which the socket raises no event.
        if (turn >= readPerTurn) {
            QMetaObject::invokeMethod(this, &KDEPairingLink::pump, Qt::QueuedConnection);
            return true;
        }
        const TlsStep step = tls_->read(readBuffer_.data(), readBuffer_.size());
        if (step.bytes > 0) {
            const QList<QByteArray> frames = framer_.append(QByteArrayView(readBuffer_.constData(), step.bytes));
            if (!frames.isEmpty()) {
                Q_EMIT framesReceived(frames);
                // A slot may have deleted or cancelled the link, so alive is tested before any
                // member is read.
                if (!alive || phase_ != Phase::connected)
                    return false;
            }
            // Tested after delivery, so complete frames ahead of an oversized one still reach the
            // receiver.
            if (framer_.overflowed()) {
                fail(link_error::Closed {});
                return false;
            }
        }
        switch (step.progress) {
        case TlsProgress::done:
            continue;
        case TlsProgress::wantRead:
            return true;
        case TlsProgress::wantWrite:
            // TLS can need to send before it can read on; pump() then watches for writability even
            // with an empty queue.
            readWantsWrite_ = true;
            return true;
        case TlsProgress::closed:
        case TlsProgress::failed:
            fail(link_error::Closed {});
            return false;
        }
    }
}

void KDEPairingLink::watch(bool read, bool write)
{
    if (readNotifier_)
        readNotifier_->setEnabled(read);
    if (writeNotifier_)
        writeNotifier_->setEnabled(write);
}

// Ends the link with the first error; later ones are ignored. Before the link is connected the
// error goes out through connect() alone, and ended() is for links that were up.
void KDEPairingLink::fail(PairingLinkError error)
{
    if (phase_ == Phase::closed)
        return;
    // Read before closeConnection() overwrites the phase. The signal comes last because a slot may
    // destroy the link.
    const bool wasConnected = phase_ == Phase::connected;
    error_ = error;
    closeConnection();
    stateMoved();
    if (wasConnected && !cell_.cancelled())
        Q_EMIT ended(error);
}

// Can run more than once, since each step accepts what is already gone. The TLS stream goes before
// the socket it runs on, and cell_ forgets the descriptor before it is closed. Nobody is woken
// here; fail() and cancel() call stateMoved() themselves.
void KDEPairingLink::closeConnection()
{
    deadline_.reset();
    dropNotifier(readNotifier_);
    dropNotifier(writeNotifier_);
    tls_.reset();
    cell_.forget();
    socket_.reset();
    phase_ = Phase::closed;
}

} // namespace nimbrel
