/*
 * Builds a table with one row per IPv4 address, so an interface with two addresses appears twice.
 * Rows combine what getifaddrs reports with a look into /sys and the default routes from
 * currentNetworkPath(). Interfaces that are down or loopback stay in, marked by their flags.
 */
#include "platform/linux/InterfaceAddresses.h"

#include "platform/linux/CurrentNetworkPath.h"

#include <QFileInfo>
#include <QSet>

#include <bit>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>

namespace nimbrel {

namespace {
// The interface indices that the main table's default routes leave through.
QSet<unsigned> defaultRouteInterfaces()
{
    QSet<unsigned> indices;
    // A route reads "interface/gateway", so "3/" gives index 3, and two gateways on one interface
    // give a single entry.
    for (const QString& route : currentNetworkPath().defaultRoutes)
        indices.insert(route.section(u'/', 0, 0).toUInt());
    return indices;
}
} // namespace

QList<InterfaceAddress> currentInterfaceAddresses()
{
    QList<InterfaceAddress> table;
    ifaddrs* all = nullptr;
    if (::getifaddrs(&all) != 0)
        return table;
    // Read once before the loop, since each call makes a new route dump.
    const QSet<unsigned> routed = defaultRouteInterfaces();
    for (const ifaddrs* entry = all; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !entry->ifa_name)
            continue;
        const QString name = QString::fromLocal8Bit(entry->ifa_name);
        const auto* mask = reinterpret_cast<const sockaddr_in*>(entry->ifa_netmask);
        table.append(InterfaceAddress {
            .interfaceName = name,
            .address = ntohl(reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr),
            .prefixLength = mask ? std::popcount(ntohl(mask->sin_addr.s_addr)) : 0,
            .up = (entry->ifa_flags & IFF_UP) != 0,
            .running = (entry->ifa_flags & IFF_RUNNING) != 0,
            .broadcast = (entry->ifa_flags & IFF_BROADCAST) != 0,
            .loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0,
            .backedByDevice = QFileInfo::exists(QStringLiteral("/sys/class/net/") + name + QStringLiteral("/device")),
            .carriesDefaultRoute = routed.contains(::if_nametoindex(entry->ifa_name)),
        });
    }
    ::freeifaddrs(all);
    return table;
}

} // namespace nimbrel
