/*
 * Runs one download on a worker thread: download() hands transfer() to worker_, which dials,
 * handshakes, checks the pin and opens the part file, and copy() then moves the bytes from TLS
 * into it. The worker registers its socket in cell_ and asks it about cancellation, while cancel()
 * may come from another thread. The order matters: no file is created until the pin matches, and
 * the destination name appears only after the bytes are written and the file is closed.
 */
#include "protocol/KDEPayloadLink.h"

#include "base/Files.h"
#include "protocol/PeerPin.h"

#include <QFile>
#include <QScopeGuard>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace nimbrel {

namespace {

constexpr qsizetype chunk = 256 * 1024;

// ::write may take fewer bytes than offered, so the loop advances by what was taken; an
// interrupted call is repeated, and any other result of zero or less gives up.
bool writeAll(int file, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = ::write(file, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

} // namespace

KDEPayloadLink::KDEPayloadLink(QString host, qint64 port, TlsIdentity identity, QByteArray pinnedDer,
                               const Clock& clock, Timing timing)
    : host_(std::move(host))
    , port_(port)
    , identity_(std::move(identity))
    , pinnedDer_(std::move(pinnedDer))
    , clock_(clock)
    , timing_(timing)
{
}

KDEPayloadLink::~KDEPayloadLink()
{
    // Without this, ending worker_ could mean sitting out the current stage's timeout, 30 s by
    // default while copying.
    cancel();
}

QCoro::Task<std::optional<PayloadLinkError>> KDEPayloadLink::download(qint64 expectedBytes, QString destination)
{
    if (worker_.started())
        co_return link_error::ConnectionFailed {};
    // Named, not a temporary inside the co_await: GCC 12 destroys such
    // temporaries twice.
    std::function<std::optional<PayloadLinkError>()> job = [this, expectedBytes, destination] {
        return transfer(expectedBytes, destination);
    };
    const std::optional<PayloadLinkError> failure = co_await worker_.run(std::move(job));
    co_return failure;
}

std::optional<PayloadLinkError> KDEPayloadLink::transfer(qint64 expectedBytes, const QString& destination)
{
    // Negative sizes pass here, since copy() treats them as unknown.
    if (expectedBytes > maximumPayloadBytes)
        return link_error::IncompleteTransfer {};
    const std::optional<in_addr> address = parseIPv4(host_);
    // The port is checked while still 64 bits wide: 67275 is refused here, whereas the cast to
    // quint16 below would turn it into 1739.
    if (cell_.cancelled() || !address || !payloadPorts.contains(port_))
        return link_error::ConnectionFailed {};
    ignoreBrokenPipes();

    UniqueFd socket = startDial(*address, quint16(port_));
    if (!socket.valid() || !cell_.adopt(socket.get()))
        return link_error::ConnectionFailed {};
    // The cell lets go before the descriptor closes, because its number can be reused at once. tls
    // is declared later and so is destroyed before this guard runs.
    const auto closeSocket = qScopeGuard([&] {
        cell_.forget();
        socket.reset();
    });
    // POLLOUT says only that the dial has ended, not that it succeeded, hence the second check. A
    // dial that times out is reported as ConnectionFailed, not TimedOut.
    if (waitForSocket(socket.get(), POLLOUT, deadlineAfter(clock_, timing_.dial), cell_) != SocketWait::ready
        || !dialSucceeded(socket.get()))
        return link_error::ConnectionFailed {};

    std::optional<TlsStream> tls = TlsStream::over(makeTlsContext(TlsRole::client, identity_), socket.get(), TlsRole::client);
    if (!tls)
        return link_error::TlsHandshakeFailed {};
    const WorkerHandshake handshake = handshakeOnWorker(*tls, socket.get(), deadlineAfter(clock_, timing_.handshake), cell_);
    switch (handshake.outcome) {
    case WorkerHandshake::Outcome::done:
        break;
    case WorkerHandshake::Outcome::cancelled:
        return link_error::ConnectionFailed {};
    case WorkerHandshake::Outcome::timedOut:
        return link_error::TimedOut {};
    case WorkerHandshake::Outcome::failed:
        return handshake.error;
    }
    if (!checkPeerPin(tls->ssl(), pinnedDer_).accepted)
        return link_error::TrustRejected {};

    const QString part = destination + QStringLiteral(".part");
    const QByteArray partPath = QFile::encodeName(part);
    // A leftover part file is emptied and reused, while a symbolic link under that name makes the
    // open fail.
    UniqueFd file(::open(partPath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!file.valid())
        return link_error::FileWriteFailed {};
    std::optional<PayloadLinkError> failure = copy(*tls, socket.get(), expectedBytes, file.get());
    // A write error can surface only at close, so close is checked before the rename; release()
    // keeps the UniqueFd from closing the descriptor again.
    if (!failure && ::close(file.release()) != 0)
        failure = link_error::FileWriteFailed {};
    if (!failure && !files::renameNoReplace(part, destination))
        failure = link_error::FileWriteFailed {};
    if (failure)
        ::unlink(partPath.constData());
    else
        tls->sendCloseAlert();
    return failure;
}

std::optional<PayloadLinkError> KDEPayloadLink::copy(TlsStream& tls, int socket, qint64 expectedBytes, int file)
{
    const bool sizeKnown = expectedBytes >= 0;
    const qint64 limit = sizeKnown ? expectedBytes : maximumPayloadBytes;
    QByteArray buffer(chunk, Qt::Uninitialized);
    qint64 received = 0;
    // Only arriving bytes move this deadline, so it limits silence and not the whole transfer.
    LinkDeadline idleDeadline = deadlineAfter(clock_, timing_.idle);
    while (received < limit || !sizeKnown) {
        if (cell_.cancelled())
            return link_error::ConnectionFailed {};
        // One byte past the cap tells an oversized stream from one that ends there.
        const qint64 want = sizeKnown ? std::min<qint64>(limit - received, chunk) : std::min<qint64>(limit + 1 - received, chunk);
        // With 300000 bytes expected and 262144 received, this asks for the last 37856. With an
        // unknown size and exactly the cap received, it asks for 1: a byte fails the transfer, a
        // close alert completes it.
        const TlsStep step = tls.read(buffer.data(), want);
        if (step.bytes > 0) {
            received += step.bytes;
            if (received > limit)
                return link_error::IncompleteTransfer {};
            if (!writeAll(file, buffer.constData(), step.bytes))
                return link_error::FileWriteFailed {};
            idleDeadline = deadlineAfter(clock_, timing_.idle);
        }
        switch (step.progress) {
        case TlsProgress::done:
            break;
        case TlsProgress::wantRead:
        case TlsProgress::wantWrite:
            if (auto failure = waitFailure<PayloadLinkError>(waitForStep(socket, step.progress, idleDeadline, cell_)))
                return failure;
            break;
        case TlsProgress::closed:
            if (!sizeKnown)
                return std::nullopt;
            return link_error::IncompleteTransfer {};
        case TlsProgress::failed:
            // A cancelled transfer can surface as a failed read, so the cell decides which error
            // is reported.
            return cell_.cancelled() ? PayloadLinkError(link_error::ConnectionFailed {})
                                     : PayloadLinkError(link_error::IncompleteTransfer {});
        }
    }
    return std::nullopt;
}

} // namespace nimbrel
