/*
 * Opens a TCP connection that another thread can abort through the SocketCell. The connect runs
 * non-blocking, so that a deadline can bound the wait and a cut can end it; once it is through,
 * connected() turns the socket back to blocking.
 */
#include "network/SFTPDial.h"

#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

namespace nimbrel {

namespace {

UniqueFd connected(UniqueFd socket, SocketCell& cut)
{
    const int flags = ::fcntl(socket.get(), F_GETFL);
    // Without it delayed acknowledgements stall the pipelined reads; libssh
    // sets it only on a socket it makes itself.
    const int yes = 1;
    if (flags < 0 || ::fcntl(socket.get(), F_SETFL, flags & ~O_NONBLOCK) != 0
        || ::setsockopt(socket.get(), IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes) != 0) {
        // The cell lets go before the return closes the descriptor, whose number another socket
        // may then get.
        cut.forget();
        return {};
    }
    return socket;
}

} // namespace

UniqueFd dialSFTPServer(const QString& host, quint16 port, SocketCell& cut, std::chrono::milliseconds timeout)
{
    // One deadline for the whole wait: another round of the loop does not extend the timeout.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    addrinfo hints {};
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.toLatin1().constData(), QByteArray::number(port).constData(), &hints, &found) != 0)
        return {};
    UniqueFd socket(::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    // adopt() comes before connect(), so a cut can already reach the socket while it connects.
    // EINPROGRESS is the usual answer of a non-blocking connect, not a failure.
    const bool started = socket.valid() && cut.adopt(socket.get())
        && (::connect(socket.get(), found->ai_addr, found->ai_addrlen) == 0 || errno == EINPROGRESS);
    ::freeaddrinfo(found);
    if (!started) {
        cut.forget();
        return {};
    }
    // A cut shuts the socket down, which ends the wait at once.
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        const int ready = left.count() > 0 ? waitFor(socket.get(), POLLOUT, left) : 0;
        if (ready > 0 && !cut.cancelled() && dialSucceeded(socket.get()))
            return connected(std::move(socket), cut);
        // A wait that gave 0 with time left goes round again; a socket that is writable because
        // its connect failed ends here.
        if (ready != 0 || left.count() <= 0 || cut.cancelled()) {
            cut.forget();
            return {};
        }
    }
}

} // namespace nimbrel
