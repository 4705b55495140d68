#pragma once

#include "protocol/LinkError.h"
#include "protocol/TlsContext.h"

#include <QtGlobal>

#include <memory>
#include <optional>

namespace nimbrel {

// Where one step on a TLS stream stopped.
enum class TlsProgress {
    done,      // the step finished (handshake complete, buffer full, all written)
    wantRead,  // the socket must become readable first
    wantWrite, // the socket must become writable first
    closed,    // the peer ended the stream with a close alert
    failed,    // a TLS or socket error; see `error`
};

struct TlsStep {
    TlsProgress progress = TlsProgress::done;
    qsizetype bytes = 0; // moved before the step stopped
    link_error::TlsHandshakeFailed error;
};

// One TLS session on a caller-owned non-blocking socket. Every call returns
// instead of waiting; the caller waits on the socket as the step asks.
class TlsStream {
public:
    // Nothing when OpenSSL cannot make the session.
    static std::optional<TlsStream> over(const TlsContextPtr& context, int fd, TlsRole role);

    TlsStep handshake();
    // Fills `buffer` as far as the bytes at hand go, record by record.
    TlsStep read(char* buffer, qsizetype capacity);
    // Writes as much of `data` as the socket takes.
    TlsStep write(const char* data, qsizetype size);
    // Sends the close alert without waiting for the peer's.
    TlsStep sendCloseAlert();

    SSL* ssl() const { return ssl_.get(); }

private:
    explicit TlsStream(SSL* ssl)
        : ssl_(ssl, SSL_free) {}
    TlsStep stepResult(int result, qsizetype bytes) const;

    TlsContextPtr context_;
    std::unique_ptr<SSL, decltype(&SSL_free)> ssl_;
};

} // namespace nimbrel
