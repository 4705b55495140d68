#include "platform/linux/NetlinkPathMonitor.h"

#include "base/Log.h"
#include "platform/linux/CurrentNetworkPath.h"

#include <array>
#include <cerrno>
#include <cstring>

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

namespace nimbrel {

NetlinkPathMonitor::NetlinkPathMonitor(Clock& clock, QObject* parent)
    : NetworkPathMonitor(parent)
    , clock_(clock)
{
}

NetlinkPathMonitor::~NetlinkPathMonitor()
{
    notifier_.reset();
    if (socket_ >= 0)
        ::close(socket_);
}

void NetlinkPathMonitor::start()
{
    if (socket_ >= 0)
        return;
    socket_ = ::socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
    sockaddr_nl local {};
    local.nl_family = AF_NETLINK;
    local.nl_groups = RTMGRP_IPV4_IFADDR | RTMGRP_IPV4_ROUTE;
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        qCWarning(logLifecycle) << "cannot watch the network: netlink refused," << strerror(errno);
    } else {
        notifier_ = std::make_unique<QSocketNotifier>(socket_, QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { drain(); });
    }
    report();
}

void NetlinkPathMonitor::drain()
{
    // The messages only say that something moved; the path is read whole
    // afterwards, so an overrun (ENOBUFS) loses nothing either.
    std::array<char, 16384> buffer {};
    for (;;) {
        const ssize_t received = ::recv(socket_, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (received > 0 || (received < 0 && (errno == ENOBUFS || errno == EINTR)))
            continue;
        break;
    }
    if (!settle_)
        settle_ = clock_.schedule(settleTime, this, [this] {
            settle_.reset();
            report();
        });
}

void NetlinkPathMonitor::report()
{
    NetworkPath path = currentNetworkPath();
    if (reported_ == path)
        return;
    reported_ = path;
    Q_EMIT pathChanged(path);
}

} // namespace nimbrel
