/*
 * Serves one file to one peer: the constructor binds the listener, and upload() runs transfer() on
 * a worker thread, which accepts a connection, streams the file and ends TLS. acceptPeer() loops
 * over incoming connections and tryConnection() vets each one, so a stranger or a wrong
 * certificate does not use up the upload. cell_ refers to the descriptor in use, first the
 * listener and then the connection, so that cancel() can act on it from another thread. It must
 * therefore be told to forget a descriptor before that descriptor is closed.
 */
#include "protocol/KDEUploadLink.h"

#include "protocol/PeerPin.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace nimbrel {

namespace {

constexpr qsizetype chunk = 256 * 1024;

// Reads until `size` bytes are in or the file ends; -1 on a read error.
qsizetype readFull(int file, char* buffer, qsizetype size)
{
    qsizetype total = 0;
    while (total < size) {
        const ssize_t got = ::read(file, buffer + total, size_t(size - total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        // End of file is not an error here: the short total tells stream() that the file ran out.
        if (got == 0)
            break;
        total += got;
    }
    return total;
}

} // namespace

KDEUploadLink::KDEUploadLink(TlsIdentity identity, QByteArray pinnedDer, QString expectedPeerIP, const Clock& clock,
                             PortRange ports, Timing timing)
    : identity_(std::move(identity))
    , pinnedDer_(std::move(pinnedDer))
    , expectedPeerIP_(std::move(expectedPeerIP))
    , clock_(clock)
    , timing_(timing)
{
    // A failed bind is not reported here: boundPort_ stays empty, and a later upload() returns
    // BindFailed.
    Listener listener = listenOnFirstFreePort(ports);
    if (listener.socket.valid()) {
        listener_ = std::move(listener.socket);
        boundPort_ = listener.port;
    }
}

KDEUploadLink::~KDEUploadLink()
{
    // Cuts short the wait for the worker thread, which could otherwise last until the accept or
    // idle deadline.
    cancel();
}

std::optional<quint16> KDEUploadLink::boundPort() const
{
    return boundPort_;
}

QCoro::Task<std::optional<UploadLinkError>> KDEUploadLink::upload(int fileFd, qint64 expectedBytes)
{
    // The descriptor belongs to this call even when a second use is refused, so it is closed here.
    if (worker_.started()) {
        ::close(fileFd);
        co_return link_error::ConnectionFailed {};
    }
    // Named, not a temporary inside the co_await: GCC 12 destroys such
    // temporaries twice.
    std::function<std::optional<UploadLinkError>()> job = [this, fileFd, expectedBytes] {
        // Owning the file inside the job closes it on each return path of transfer().
        const UniqueFd file(fileFd);
        std::optional<UploadLinkError> failure = transfer(file.get(), expectedBytes);
        // acceptPeer() can return with the listener still in the cell, so it is forgotten before
        // the listener closes.
        cell_.forget();
        listener_.reset();
        return failure;
    };
    const std::optional<UploadLinkError> failure = co_await worker_.run(std::move(job));
    co_return failure;
}

std::optional<UploadLinkError> KDEUploadLink::transfer(int file, qint64 expectedBytes)
{
    if (!listener_.valid())
        return link_error::BindFailed {};
    const std::optional<in_addr> expected = parseIPv4(expectedPeerIP_);
    if (!expected || cell_.cancelled())
        return link_error::ConnectionFailed {};
    ignoreBrokenPipes();
    const TlsContextPtr context = makeTlsContext(TlsRole::server, identity_);
    if (!context)
        return link_error::TlsHandshakeFailed {};

    std::variant<Connection, UploadLinkError> accepted = acceptPeer(context, *expected);
    if (auto* error = std::get_if<UploadLinkError>(&accepted))
        return *error;
    // This refers into `accepted`, which owns the socket and the TLS state until transfer()
    // returns.
    Connection& connection = std::get<Connection>(accepted);
    std::optional<UploadLinkError> failure = stream(connection, file, expectedBytes);
    // The phone reads to the end of the stream: a complete upload ends at
    // once with the close alert, a failed one abruptly, so that the phone
    // cannot take a cut-off file for a whole one.
    if (!failure)
        closeWithAlert(connection);
    else if (std::holds_alternative<link_error::TimedOut>(*failure)
             || std::holds_alternative<link_error::ConnectionFailed>(*failure))
        resetOnClose(connection.socket.get());
    cell_.forget();
    return failure;
}

std::variant<KDEUploadLink::Connection, UploadLinkError> KDEUploadLink::acceptPeer(const TlsContextPtr& context,
                                                                                   in_addr expected)
{
    // One deadline covers all attempts: if a peer with the wrong certificate uses 12 s of the
    // default 30, 18 s remain for the right one.
    const LinkDeadline deadline = deadlineAfter(clock_, timing_.accept);
    for (;;) {
        // Repeated on each turn, because tryConnection() puts its own socket in the cell and then
        // clears it.
        if (!cell_.adopt(listener_.get()))
            return link_error::ConnectionFailed {};
        switch (waitForSocket(listener_.get(), POLLIN, deadline, cell_)) {
        case SocketWait::ready:
            break;
        case SocketWait::cancelled:
            return link_error::ConnectionFailed {};
        case SocketWait::timedOut:
            return link_error::AcceptTimedOut {};
        }
        std::optional<Accepted> incoming = acceptOne(listener_.get());
        if (!incoming) {
            // The connection may vanish between the poll and the accept, or a signal may
            // interrupt; these cases go back to waiting under the same deadline.
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNABORTED)
                continue;
            return link_error::ConnectionFailed {};
        }
        // Anyone else is closed before a TLS byte; the wait goes on.
        if (incoming->peer.s_addr != expected.s_addr)
            continue;
        bool timedOut = false;
        if (std::optional<Connection> connection = tryConnection(context, std::move(incoming->socket), deadline, timedOut))
            return std::move(*connection);
        // An empty result has several causes: cancellation and the deadline end the wait, anything
        // else moves on to the next connection.
        if (cell_.cancelled())
            return link_error::ConnectionFailed {};
        if (timedOut)
            return link_error::AcceptTimedOut {};
    }
}

// On success the cell keeps the connection's socket, so cancel() still reaches it during stream();
// transfer() clears it afterwards. On failure the socket closes on return. `timedOut` is set only
// when the handshake ran out of time.
std::optional<KDEUploadLink::Connection> KDEUploadLink::tryConnection(const TlsContextPtr& context, UniqueFd socket,
                                                                      LinkDeadline deadline, bool& timedOut)
{
    if (!cell_.adopt(socket.get()))
        return std::nullopt;
    Connection connection;
    connection.socket = std::move(socket);
    connection.tls = TlsStream::over(context, connection.socket.get(), TlsRole::server);
    if (connection.tls) {
        const WorkerHandshake handshake = handshakeOnWorker(*connection.tls, connection.socket.get(), deadline, cell_);
        timedOut = handshake.outcome == WorkerHandshake::Outcome::timedOut;
        // A failed handshake or a certificate other than the pin ends only
        // this connection.
        if (handshake.outcome == WorkerHandshake::Outcome::done
            && checkPeerPin(connection.tls->ssl(), pinnedDer_).accepted)
            return connection;
    }
    cell_.forget();
    return std::nullopt;
}

// Sends the file in pieces: 600000 bytes go as 262144, 262144 and 75712. An expected size of zero
// sends nothing and succeeds.
std::optional<UploadLinkError> KDEUploadLink::stream(Connection& connection, int file, qint64 expectedBytes)
{
    TlsStream& tls = *connection.tls;
    const int socket = connection.socket.get();
    QByteArray buffer(chunk, Qt::Uninitialized);
    qint64 sent = 0;
    LinkDeadline idleDeadline = deadlineAfter(clock_, timing_.idle);
    while (sent < expectedBytes) {
        if (cell_.cancelled())
            return link_error::ConnectionFailed {};
        const qsizetype want = qsizetype(std::min<qint64>(expectedBytes - sent, chunk));
        const qsizetype got = readFull(file, buffer.data(), want);
        if (got < 0)
            return link_error::FileReadFailed {};
        for (qsizetype offset = 0; offset < got;) {
            if (cell_.cancelled())
                return link_error::ConnectionFailed {};
            // When a step takes no bytes, `offset` stays put and the retry passes the same pointer
            // and length, as OpenSSL by default requires of a repeated write.
            const TlsStep step = tls.write(buffer.constData() + offset, got - offset);
            offset += step.bytes;
            sent += step.bytes;
            // Progress alone renews the deadline, so a slow phone may take as long as it needs
            // while a stalled one is dropped.
            if (step.bytes > 0)
                idleDeadline = deadlineAfter(clock_, timing_.idle);
            switch (step.progress) {
            case TlsProgress::done:
                break;
            case TlsProgress::wantRead:
            case TlsProgress::wantWrite:
                if (auto failure = waitFailure<UploadLinkError>(waitForStep(socket, step.progress, idleDeadline, cell_)))
                    return failure;
                break;
            case TlsProgress::closed:
            case TlsProgress::failed:
                // Cancellation can show up as a broken write, so it is ruled out before the TLS
                // error is reported.
                if (cell_.cancelled())
                    return link_error::ConnectionFailed {};
                return step.error;
            }
        }
        // Checked after sending, so a file that ends early still has its remaining bytes sent:
        // with 600000 announced and 300000 present, the second piece yields 37856 and the upload
        // fails as incomplete.
        if (got < want)
            return link_error::IncompleteTransfer {};
    }
    return std::nullopt;
}

// Repeats the alert while TLS waits for the socket, with one idle deadline over all tries;
// cancellation or any other result ends the loop.
void KDEUploadLink::closeWithAlert(Connection& connection)
{
    const LinkDeadline deadline = deadlineAfter(clock_, timing_.idle);
    for (;;) {
        const TlsStep step = connection.tls->sendCloseAlert();
        if ((step.progress != TlsProgress::wantRead && step.progress != TlsProgress::wantWrite)
            || waitForStep(connection.socket.get(), step.progress, deadline, cell_) != SocketWait::ready)
            return;
    }
}

} // namespace nimbrel
