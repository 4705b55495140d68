/*
 * Wraps the POSIX socket calls beneath the links and turns each failure into an empty descriptor,
 * an empty optional, false or -1 instead of an exception. An outgoing link runs from parseIPv4 to
 * startDial, then needs a wait for writability before dialSucceeded can tell the outcome. An
 * incoming one runs from listenOnFirstFreePort to acceptOne. UniqueFd owns the descriptor along
 * both paths, while SocketCell only borrows its number, so the owner has to call forget before
 * closing.
 */
#include "protocol/LinkSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace nimbrel {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept
{
    // The source gives up its number before the old descriptor here is closed, so two objects
    // never own the same one.
    if (this != &other)
        reset(other.release());
    return *this;
}

int UniqueFd::release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

void UniqueFd::reset(int fd)
{
    // The old descriptor is closed before the new one is stored, so passing the number already
    // held would keep a closed descriptor.
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = fd;
}

std::optional<in_addr> parseIPv4(const QString& host)
{
    in_addr address {};
    // inet_pton takes exactly four dotted decimals: no names, no short forms.
    if (::inet_pton(AF_INET, host.toLatin1().constData(), &address) != 1 || host.contains(QChar(0)))
        return std::nullopt;
    return address;
}

UniqueFd startDial(in_addr address, quint16 port)
{
    UniqueFd socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket.valid())
        return {};
    sockaddr_in target {};
    target.sin_family = AF_INET;
    target.sin_addr = address;
    target.sin_port = htons(port);
    // EINPROGRESS is the usual answer of a non-blocking connect and leaves the result for
    // dialSucceeded. On another error the local UniqueFd closes the socket on return.
    if (::connect(socket.get(), reinterpret_cast<sockaddr*>(&target), sizeof target) != 0 && errno != EINPROGRESS)
        return {};
    return socket;
}

bool dialSucceeded(int fd)
{
    // Reading SO_ERROR also clears it, so a second call after a failed dial may report success;
    // ask once per dial.
    int error = 0;
    socklen_t length = sizeof error;
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

void tuneControlSocket(int fd)
{
    const int on = 1, idle = 10, interval = 5, count = 3;
    // Small packets go out at once; bulk payload sockets keep Nagle, which
    // packs their records into fewer segments.
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count);
}

Listener listenOnFirstFreePort(PortRange range)
{
    UniqueFd socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket.valid())
        return {};
    const int on = 1;
    ::setsockopt(socket.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // An int counter can step past 65535 and end the loop, where a quint16 would wrap to 0.
    for (int port = range.first; port <= range.last; ++port) {
        sockaddr_in local {};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_ANY);
        local.sin_port = htons(quint16(port));
        if (::bind(socket.get(), reinterpret_cast<sockaddr*>(&local), sizeof local) != 0)
            continue;
        // A bound socket cannot be bound again, so a failed listen ends the search instead of
        // trying the next port.
        if (::listen(socket.get(), 1) != 0)
            return {};
        return Listener {std::move(socket), quint16(port)};
    }
    return {};
}

std::optional<Accepted> acceptOne(int listener)
{
    sockaddr_in peer {};
    socklen_t length = sizeof peer;
    UniqueFd socket(::accept4(listener, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (!socket.valid() || peer.sin_family != AF_INET)
        return std::nullopt;
    return Accepted {std::move(socket), peer.sin_addr};
}

void resetOnClose(int fd)
{
    // Lingering switched on with zero seconds makes close drop unsent bytes and send a reset.
    const linger abortive {1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
}

int waitFor(int fd, short events, std::chrono::milliseconds timeout)
{
    pollfd entry {fd, events, 0};
    // A negative timeout would make poll wait forever, so an overdue one becomes 0, a single look.
    const int ready = ::poll(&entry, 1, int(std::max<qint64>(0, timeout.count())));
    // An interrupted wait reads as a time-out, possibly an early one, so callers must check their
    // own deadline.
    if (ready < 0)
        return errno == EINTR ? 0 : -1;
    // poll also reports POLLERR and POLLHUP unasked, so a non-zero result need not contain the
    // requested flags.
    return ready == 0 ? 0 : entry.revents;
}

qsizetype sendPlain(int fd, const char* data, qsizetype size)
{
    for (;;) {
        const ssize_t sent = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        // The count may be smaller than size; the caller has to send the rest.
        if (sent >= 0)
            return sent;
        if (errno == EINTR)
            continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    }
}

void ignoreBrokenPipes()
{
    // The static initializer runs once even when several threads arrive together, so later calls
    // leave the signal's handling alone.
    static const bool ignored = [] { return std::signal(SIGPIPE, SIG_IGN) != SIG_ERR; }();
    Q_UNUSED(ignored);
}

bool SocketCell::adopt(int fd)
{
    // The lock leaves no gap between the two sides: either cancel came first and the socket is
    // refused here, or it is stored and a later cancel finds it.
    std::lock_guard lock(mutex_);
    if (cancelled_)
        return false;
    fd_ = fd;
    return true;
}

void SocketCell::forget()
{
    std::lock_guard lock(mutex_);
    fd_ = -1;
}

void SocketCell::cancel()
{
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    // shutdown wakes waiters but keeps the descriptor number taken, so closing stays with the
    // owner.
    if (fd_ >= 0)
        ::shutdown(fd_, SHUT_RDWR);
}

bool SocketCell::cancelled() const
{
    std::lock_guard lock(mutex_);
    return cancelled_;
}

} // namespace nimbrel
