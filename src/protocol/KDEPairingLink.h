#pragma once

#include "base/Clock.h"
#include "protocol/LinkError.h"
#include "protocol/LinkSocket.h"
#include "protocol/PacketFramer.h"
#include "protocol/TlsIdentity.h"
#include "protocol/TlsStream.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <coroutine>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace nimbrel {

// How long the link waits at each stage; tests shorten them.
struct PairingLinkTiming {
    std::chrono::milliseconds dial {12000};
    std::chrono::milliseconds handshake {5000};
};

// The long-lived link to the phone that carries every packet. This computer
// dials, writes its identity line in clear, then runs TLS as the server and
// requires the phone's certificate, which must equal the pin; without a pin
// (a first pairing) the certificate is captured for the owner to pin.
//
// Lives on its owner's thread and never blocks it: socket readiness drives
// everything, a send never waits behind a read, and received frames are
// delivered as they arrive. Only cancel() may be called from another thread.
// A slot of its signals that wants the link gone uses deleteLater(); a link
// destroyed under an awaiting operation leaves that operation suspended.
class KDEPairingLink final : public QObject {
    Q_OBJECT
public:
    using Timing = PairingLinkTiming;

    // The dial and the handshake are given up on `clock`'s time.
    KDEPairingLink(QString host, quint16 port, QByteArray identityLine, TlsIdentity identity, QString peerDeviceId,
                   std::optional<QByteArray> pinnedDer, Clock& clock, QObject* parent = nullptr, Timing timing = {});
    ~KDEPairingLink() override;

    // Dials, sends the identity line and completes the handshake; nothing on
    // success. Every failure closes what was opened.
    QCoro::Task<std::optional<PairingLinkError>> connect();
    // Queues one encoded packet (newline included); resolves once the socket
    // has taken all of it, or with `closed` or the TLS error.
    QCoro::Task<std::optional<PairingLinkError>> send(QByteArray frame);
    // Ends the link for good; any thread, returns at once. On the link's own
    // thread a connected link first sends TLS's close alert.
    void cancel();
    // While the dial has not been answered: dials again at once on a fresh
    // socket, where the kernel would resend the first one only after its
    // back-off (1, 2, 4 s …). The dial's deadline stands. False when nothing
    // was dialled: the link is past its dial or its dial was just answered.
    bool redial();

    bool isConnected() const { return phase_ == Phase::connected; }
    const QString& peerDeviceId() const { return peerDeviceId_; }
    // The phone's certificate as seen during a handshake without a pin.
    std::optional<QByteArray> capturedLeafDer() const;

Q_SIGNALS:
    // Complete frames (without their newline), in arrival order.
    void framesReceived(const QList<QByteArray>& frames);
    // A connected link was lost: the phone closed it, broke TLS, or sent a
    // frame over the bound. Not emitted after cancel().
    void ended(const PairingLinkError& error);

private:
    // Suspends an operation of this link until its state moves.
    struct StateWait {
        KDEPairingLink* link;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) { link->waiting_.push_back(handle); }
        void await_resume() const noexcept {}
    };
    // Resumes every waiting operation once, from the event loop, never from
    // inside a socket callback.
    void stateMoved();

    enum class Phase { fresh, dialling, sendingIdentity, handshaking, connected, closed };

    void onSocketEvent();
    // Starts the dial on a new socket, in place of any earlier one.
    bool dial();
    void advanceConnect();
    // Fails the link once `span` has passed in the current phase.
    void startDeadline(std::chrono::milliseconds span);
    void startHandshake();
    void pump();
    bool flush();
    bool readAvailable();
    void watch(bool read, bool write);
    void fail(PairingLinkError error);
    void closeConnection();

    const QString host_;
    const quint16 port_;
    const QByteArray identityLine_;
    const TlsIdentity identity_;
    const QString peerDeviceId_;
    const std::optional<QByteArray> pinnedDer_;
    Clock& clock_;
    const Timing timing_;

    Phase phase_ = Phase::fresh;
    std::optional<PairingLinkError> error_;
    UniqueFd socket_;
    SocketCell cell_;
    std::unique_ptr<QSocketNotifier> readNotifier_;
    std::unique_ptr<QSocketNotifier> writeNotifier_;
    ClockTimerHandle deadline_;
    std::optional<TlsStream> tls_;
    qsizetype identityWritten_ = 0;

    QByteArray outbound_;
    qsizetype outboundSent_ = 0;
    quint64 queuedTotal_ = 0;
    quint64 sentTotal_ = 0;
    bool readWantsWrite_ = false;

    PacketFramer framer_;
    QByteArray readBuffer_;

    std::vector<std::coroutine_handle<>> waiting_;
    bool wakeQueued_ = false;

    mutable std::mutex captureMutex_;
    std::optional<QByteArray> capturedLeafDer_;
};

} // namespace nimbrel
