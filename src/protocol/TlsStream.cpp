/*
 * Runs a TLS session over a caller's socket in steps that never wait. over binds the session to
 * the socket and picks its side, then handshake, read, write and sendCloseAlert each make their
 * OpenSSL calls and let stepResult turn a stop into a TlsStep. The caller waits as the step asks
 * and calls again.
 */
#include "protocol/TlsStream.h"

#include <openssl/err.h>

#include <limits>

namespace nimbrel {

std::optional<TlsStream> TlsStream::over(const TlsContextPtr& context, int fd, TlsRole role)
{
    if (!context)
        return std::nullopt;
    SSL* ssl = SSL_new(context.get());
    if (!ssl)
        return std::nullopt;
    // The stream owns the session from here, so the early return below frees it too. The
    // descriptor stays the caller's to close.
    TlsStream stream(ssl);
    stream.context_ = context;
    if (SSL_set_fd(ssl, fd) != 1)
        return std::nullopt;
    if (role == TlsRole::server)
        SSL_set_accept_state(ssl);
    else
        SSL_set_connect_state(ssl);
    return stream;
}

TlsStep TlsStream::stepResult(int result, qsizetype bytes) const
{
    TlsStep step {TlsProgress::failed, bytes, {}};
    // SSL_get_error also looks at this thread's error queue, so it must run before the queue is
    // cleared, and each step empties the queue before its own OpenSSL call.
    const int error = SSL_get_error(ssl_.get(), result);
    switch (error) {
    case SSL_ERROR_WANT_READ:
        step.progress = TlsProgress::wantRead;
        break;
    case SSL_ERROR_WANT_WRITE:
        step.progress = TlsProgress::wantWrite;
        break;
    case SSL_ERROR_ZERO_RETURN:
        step.progress = TlsProgress::closed;
        break;
    default:
        // A bare end of the socket without a close alert counts as a failure:
        // only the alert proves that the stream was not cut short.
        step.error = {error, ERR_peek_error()};
        break;
    }
    ERR_clear_error();
    return step;
}

TlsStep TlsStream::handshake()
{
    ERR_clear_error();
    const int result = SSL_do_handshake(ssl_.get());
    if (result == 1)
        return {};
    return stepResult(result, 0);
}

TlsStep TlsStream::read(char* buffer, qsizetype capacity)
{
    qsizetype total = 0;
    ERR_clear_error();
    while (total < capacity) {
        const int want = int(std::min<qsizetype>(capacity - total, std::numeric_limits<int>::max()));
        const int result = SSL_read(ssl_.get(), buffer + total, want);
        // Bytes already read are reported with the stop: with room for 100, 60 read and then no
        // more at hand gives wantRead with 60 bytes, which the caller must use.
        if (result <= 0)
            return stepResult(result, total);
        total += result;
    }
    return {TlsProgress::done, total, {}};
}

TlsStep TlsStream::write(const char* data, qsizetype size)
{
    qsizetype total = 0;
    ERR_clear_error();
    while (total < size) {
        const int want = int(std::min<qsizetype>(size - total, std::numeric_limits<int>::max()));
        const int result = SSL_write(ssl_.get(), data + total, want);
        // After a stop the caller goes on from data plus the reported bytes. The context allows
        // the retry to come from another buffer address, but the content must be the same.
        if (result <= 0)
            return stepResult(result, total);
        total += result;
    }
    return {TlsProgress::done, total, {}};
}

TlsStep TlsStream::sendCloseAlert()
{
    ERR_clear_error();
    const int result = SSL_shutdown(ssl_.get());
    // Zero means that our alert went out and the peer's has not come yet, which is enough here.
    if (result >= 0)
        return {};
    return stepResult(result, 0);
}

} // namespace nimbrel
