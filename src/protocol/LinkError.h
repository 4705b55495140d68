#pragma once

#include <variant>

namespace nimbrel {

// The ways a link can fail. Each link's error is the subset of these cases
// that it can raise, in its own order.
namespace link_error {
// OpenSSL refused the setup or the peer broke the handshake or a TLS write.
// `sslError` is SSL_get_error's verdict and `openSslError` the first queued
// ERR_get_error code (0 when none), so a test or a log can tell why.
struct TlsHandshakeFailed {
    int sslError = 0;
    unsigned long openSslError = 0;
    friend bool operator==(const TlsHandshakeFailed&, const TlsHandshakeFailed&) = default;
};
struct ConnectionFailed { friend bool operator==(const ConnectionFailed&, const ConnectionFailed&) = default; };
struct Closed { friend bool operator==(const Closed&, const Closed&) = default; };
struct TrustRejected { friend bool operator==(const TrustRejected&, const TrustRejected&) = default; };
struct RemoteRejected { friend bool operator==(const RemoteRejected&, const RemoteRejected&) = default; };
struct HandshakeStalled { friend bool operator==(const HandshakeStalled&, const HandshakeStalled&) = default; };
struct PairReplyTimedOut { friend bool operator==(const PairReplyTimedOut&, const PairReplyTimedOut&) = default; };
struct IncompleteTransfer { friend bool operator==(const IncompleteTransfer&, const IncompleteTransfer&) = default; };
struct TimedOut { friend bool operator==(const TimedOut&, const TimedOut&) = default; };
struct FileWriteFailed { friend bool operator==(const FileWriteFailed&, const FileWriteFailed&) = default; };
struct FileReadFailed { friend bool operator==(const FileReadFailed&, const FileReadFailed&) = default; };
struct BindFailed { friend bool operator==(const BindFailed&, const BindFailed&) = default; };
struct AcceptTimedOut { friend bool operator==(const AcceptTimedOut&, const AcceptTimedOut&) = default; };
} // namespace link_error

// The control link's failures. `remoteRejected` and `pairReplyTimedOut` are
// raised by the link's owner while it waits for a pairing answer.
using PairingLinkError = std::variant<link_error::TlsHandshakeFailed, link_error::ConnectionFailed, link_error::Closed,
                                      link_error::TrustRejected, link_error::RemoteRejected,
                                      link_error::HandshakeStalled, link_error::PairReplyTimedOut>;

using PayloadLinkError = std::variant<link_error::TlsHandshakeFailed, link_error::ConnectionFailed,
                                      link_error::TrustRejected, link_error::IncompleteTransfer, link_error::TimedOut,
                                      link_error::FileWriteFailed>;

using UploadLinkError = std::variant<link_error::TlsHandshakeFailed, link_error::BindFailed,
                                     link_error::AcceptTimedOut, link_error::ConnectionFailed,
                                     link_error::TrustRejected, link_error::IncompleteTransfer, link_error::TimedOut,
                                     link_error::FileReadFailed>;

} // namespace nimbrel
