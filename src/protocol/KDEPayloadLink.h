#pragma once

#include "protocol/LinkError.h"
#include "protocol/LinkSocket.h"
#include "protocol/LinkWorker.h"
#include "protocol/TlsIdentity.h"

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace nimbrel {

// How long the link waits at each stage; tests shorten them.
struct PayloadLinkTiming {
    std::chrono::milliseconds dial {10000};
    std::chrono::milliseconds handshake {15000};
    std::chrono::milliseconds idle {30000}; // longest wait for the next byte
};

// Fetches one payload that the phone offers: dials its payload port, runs
// TLS as the client presenting this computer's certificate, requires the
// phone's leaf to equal the pin, and streams the bytes into a ".part" beside
// the destination, moved into place only when complete. The transfer runs on
// a thread of its own.
class KDEPayloadLink {
public:
    // A payload of unknown size is read to the phone's close alert, up to this.
    static constexpr qint64 unknownSize = -1;

    using Timing = PayloadLinkTiming;

    // `port` as the phone announced it: outside 1739-1764 it is refused,
    // never narrowed into range.
    KDEPayloadLink(QString host, qint64 port, TlsIdentity identity, QByteArray pinnedDer, const Clock& clock,
                   Timing timing = {});
    // Cancels the transfer and waits the moment it takes to stop; an
    // operation still awaited then never resumes.
    ~KDEPayloadLink();

    // Nothing on success, when `destination` holds the payload: exactly
    // `expectedBytes`, or everything up to the close alert when the size is
    // unknown (negative). A failure leaves nothing at `destination`, and
    // sizes over maximumPayloadBytes fail with incompleteTransfer. Used once.
    QCoro::Task<std::optional<PayloadLinkError>> download(qint64 expectedBytes, QString destination);
    // Ends the transfer within a fraction of a second; any thread.
    void cancel() { cell_.cancel(); }

private:
    std::optional<PayloadLinkError> transfer(qint64 expectedBytes, const QString& destination);
    std::optional<PayloadLinkError> copy(TlsStream& tls, int socket, qint64 expectedBytes, int file);

    const QString host_;
    const qint64 port_;
    const TlsIdentity identity_;
    const QByteArray pinnedDer_;
    const Clock& clock_;
    const Timing timing_;
    SocketCell cell_;
    LinkWorker worker_; // last: its thread ends before the rest goes
};

} // namespace nimbrel
