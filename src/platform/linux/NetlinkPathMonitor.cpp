/*
 * Reports the network path at start and again after routing changes. A change starts a timer
 * unless one is already running; when it fires, the path is read and compared with the last one
 * reported.
 */
#include "platform/linux/NetlinkPathMonitor.h"

#include "base/Log.h"
#include "platform/linux/CurrentNetworkPath.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <linux/rtnetlink.h>

namespace nimbrel {

NetlinkPathMonitor::NetlinkPathMonitor(Clock& clock, QObject* parent)
    : NetworkPathMonitor(parent)
    , clock_(clock)
    , changes_(RTMGRP_IPV4_IFADDR | RTMGRP_IPV4_ROUTE)
{
    connect(&changes_, &NetlinkChanges::changed, this, &NetlinkPathMonitor::changed);
}

NetlinkPathMonitor::~NetlinkPathMonitor() = default;

void NetlinkPathMonitor::start()
{
    if (std::exchange(started_, true))
        return;
    if (!changes_.start())
        qCWarning(logLifecycle) << "cannot watch the network: netlink refused," << strerror(errno);
    // Runs even when the watch failed, so listeners still get a first path.
    report();
}

void NetlinkPathMonitor::changed()
{
    // The path is read whole once the burst has settled.
    if (!settle_)
        settle_ = clock_.schedule(settleTime, this, [this] {
            // Cleared before the read, so a change from here on starts a new wait.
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
