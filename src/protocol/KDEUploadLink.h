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
#include <variant>

namespace nimbrel {

// How long the link waits at each stage; tests shorten them.
struct UploadLinkTiming {
    std::chrono::milliseconds accept {30000}; // for a good connection to complete its handshake
    std::chrono::milliseconds idle {30000};   // longest wait for the phone to take more bytes
};

// Offers one file to the phone: listens on the first free port of the range
// for the share packet to announce, accepts only the paired phone's address,
// runs TLS as the server requiring the phone's certificate, which must equal
// the pin, and streams the announced bytes. The phone reads to the end of
// the stream, so a complete upload ends with a close alert at once. The
// transfer runs on a thread of its own.
class KDEUploadLink {
public:
    using Timing = UploadLinkTiming;

    // Starts listening at once; boundPort() says whether a port was free.
    KDEUploadLink(TlsIdentity identity, QByteArray pinnedDer, QString expectedPeerIP, const Clock& clock,
                  PortRange ports = {}, Timing timing = {});
    // Cancels the transfer and waits the moment it takes to stop; an
    // operation still awaited then never resumes.
    ~KDEUploadLink();

    // The port to announce; nothing when none of the range could be bound.
    std::optional<quint16> boundPort() const;

    // Sends `expectedBytes` from `fileFd`'s current position. Takes the file
    // descriptor and closes it in every outcome. Used once.
    QCoro::Task<std::optional<UploadLinkError>> upload(int fileFd, qint64 expectedBytes);
    // Ends the transfer within a fraction of a second; any thread.
    void cancel() { cell_.cancel(); }

private:
    struct Connection {
        UniqueFd socket;
        std::optional<TlsStream> tls;
    };
    std::optional<UploadLinkError> transfer(int file, qint64 expectedBytes);
    std::variant<Connection, UploadLinkError> acceptPeer(const TlsContextPtr& context, in_addr expected);
    std::optional<Connection> tryConnection(const TlsContextPtr& context, UniqueFd socket, LinkDeadline deadline,
                                            bool& timedOut);
    std::optional<UploadLinkError> stream(Connection& connection, int file, qint64 expectedBytes);
    void closeWithAlert(Connection& connection);

    const TlsIdentity identity_;
    const QByteArray pinnedDer_;
    const QString expectedPeerIP_;
    const Clock& clock_;
    const Timing timing_;
    UniqueFd listener_;
    std::optional<quint16> boundPort_;
    SocketCell cell_;
    LinkWorker worker_; // last: its thread ends before the rest goes
};

} // namespace nimbrel
