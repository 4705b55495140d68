/*
 * Opens a non-blocking routing socket for the groups asked for and turns its readiness into the
 * changed signal. Starting binds the socket and ties a notifier to drain, which empties the queue
 * before it signals, so messages read in one go give one signal.
 */
#include "platform/linux/NetlinkChanges.h"

#include <array>
#include <cerrno>

#include <linux/netlink.h>
#include <sys/socket.h>
#include <unistd.h>

namespace nimbrel {

NetlinkChanges::NetlinkChanges(unsigned groups, QObject* parent)
    : QObject(parent)
    , groups_(groups)
{
}

NetlinkChanges::~NetlinkChanges()
{
    // The notifier must go before the descriptor it watches is closed.
    notifier_.reset();
    if (socket_ >= 0)
        ::close(socket_);
}

bool NetlinkChanges::start()
{
    if (socket_ >= 0)
        return true;
    const int socket = ::socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
    sockaddr_nl local {};
    local.nl_family = AF_NETLINK;
    local.nl_groups = groups_;
    if (socket < 0 || ::bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        const int error = errno; // for the caller's message
        if (socket >= 0)
            ::close(socket);
        // The close above may have overwritten errno.
        errno = error;
        return false;
    }
    socket_ = socket;
    notifier_ = std::make_unique<QSocketNotifier>(socket_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &NetlinkChanges::drain);
    return true;
}

void NetlinkChanges::drain()
{
    // The messages only say that something moved, so an overrun (ENOBUFS) loses nothing.
    std::array<char, 16384> buffer {};
    for (;;) {
        const ssize_t received = ::recv(socket_, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (received > 0 || (received < 0 && (errno == ENOBUFS || errno == EINTR)))
            continue;
        // An empty queue ends the loop with EAGAIN; any other error ends it too.
        break;
    }
    Q_EMIT changed();
}

} // namespace nimbrel
