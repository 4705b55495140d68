#pragma once

#include "base/Clock.h"
#include "protocol/KDEPairingLink.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <coroutine>
#include <optional>
#include <variant>

namespace nimbrel {

// One control link with the frames it delivered that nobody has taken yet.
// The pairing and reconnect handshakes read the first frames; whatever they
// leave stays queued, in order, for the receive loop, so packets that came in
// the same read as the phone's answer are never lost.
//
// The link itself is a child of the transport: when the transport goes, so do
// its links, and an operation still waiting on one never resumes.
class ControlLink {
public:
    // `address` is the phone's address that `link` dials.
    ControlLink(KDEPairingLink* link, QString address);
    ControlLink(const ControlLink&) = delete;
    ControlLink& operator=(const ControlLink&) = delete;
    ~ControlLink();

    const QString& address() const { return address_; }
    std::optional<QByteArray> capturedLeafDer() const;

    QCoro::Task<std::optional<PairingLinkError>> connect();
    QCoro::Task<std::optional<PairingLinkError>> send(QByteArray frame);
    // Ends the link for good: untaken frames are dropped and a reader wakes to `closed`.
    void cancel();
    // A dial not yet answered is made afresh at once (KDEPairingLink::redial).
    bool redial() { return link_ && !end_ && link_->redial(); }

    // Nothing arrived within the wait.
    struct Quiet {
        friend bool operator==(const Quiet&, const Quiet&) = default;
    };
    using Read = std::variant<QList<QByteArray>, PairingLinkError, Quiet>;
    // The queued frames, else the next ones delivered; the link's end once no
    // frame is left; or Quiet when `within` passes on the clock first.
    QCoro::Task<Read> receiveFrames(Clock& clock, std::optional<std::chrono::nanoseconds> within = std::nullopt);
    // Puts frames back in front of the queue, for the next reader.
    void unread(QList<QByteArray> frames);

private:
    struct ReaderWait {
        ControlLink* owner;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) { owner->reader_ = handle; }
        void await_resume() const noexcept {}
    };
    // Resumes the reader from the event loop, never inside the link's signal.
    void wakeReader();
    void end(const PairingLinkError& error);

    QPointer<KDEPairingLink> link_;
    QString address_;
    QMetaObject::Connection framesConnection_;
    QMetaObject::Connection endedConnection_;
    QList<QByteArray> pending_;
    std::optional<PairingLinkError> end_;
    std::coroutine_handle<> reader_;
};

} // namespace nimbrel
