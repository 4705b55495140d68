/*
 * Takes a snapshot of the IPv4 network state as two sets of strings: the usable addresses from
 * getifaddrs and the default routes from a netlink dump. As sets, two snapshots compare equal
 * whatever order the kernel lists the entries in. Nothing is kept between calls. A failed reading
 * gives no error but an empty set, or the routes gathered so far.
 */
#include "platform/linux/CurrentNetworkPath.h"

#include <array>
#include <bit>
#include <cerrno>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

namespace nimbrel {

namespace {

QString dotted(in_addr address)
{
    std::array<char, INET_ADDRSTRLEN> text {};
    ::inet_ntop(AF_INET, &address, text.data(), text.size());
    return QString::fromLatin1(text.data());
}

// "interface/address/prefix" of every IPv4 address on an interface that is up, loopback aside.
QSet<QString> usableAddresses()
{
    QSet<QString> addresses;
    ifaddrs* all = nullptr;
    if (::getifaddrs(&all) != 0)
        return addresses;
    for (const ifaddrs* entry = all; entry; entry = entry->ifa_next) {
        // An entry can have no address at all, so the null test must come before the family is
        // read.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !(entry->ifa_flags & IFF_UP)
            || (entry->ifa_flags & IFF_LOOPBACK))
            continue;
        const in_addr address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr;
        const int prefix = entry->ifa_netmask
            ? std::popcount(ntohl(reinterpret_cast<const sockaddr_in*>(entry->ifa_netmask)->sin_addr.s_addr))
            : 0;
        addresses.insert(QStringLiteral("%1/%2/%3").arg(::if_nametoindex(entry->ifa_name)).arg(dotted(address)).arg(prefix));
    }
    ::freeifaddrs(all);
    return addresses;
}

// "interface/gateway" of one route message when it is a default unicast route of the main table.
std::optional<QString> defaultRoute(const nlmsghdr* header)
{
    const auto* route = static_cast<const rtmsg*>(NLMSG_DATA(header));
    // A destination length of 0 matches every address, which makes the route a default one; the
    // type test drops entries such as blackhole and unreachable routes.
    if (route->rtm_family != AF_INET || route->rtm_dst_len != 0 || route->rtm_type != RTN_UNICAST)
        return std::nullopt;
    // This header field is one byte wide, so a table number above 255 comes only in the RTA_TABLE
    // attribute, which overrides it below.
    quint32 table = route->rtm_table;
    int interfaceIndex = 0;
    QString gateway;
    int length = int(RTM_PAYLOAD(header));
    // RTA_NEXT lowers the remaining length at each step, and RTA_OK ends the loop once no whole
    // attribute fits in it.
    for (const rtattr* attribute = RTM_RTA(route); RTA_OK(attribute, length); attribute = RTA_NEXT(attribute, length)) {
        const void* data = RTA_DATA(attribute);
        if (attribute->rta_type == RTA_TABLE && RTA_PAYLOAD(attribute) >= sizeof(quint32))
            table = *static_cast<const quint32*>(data);
        else if (attribute->rta_type == RTA_OIF && RTA_PAYLOAD(attribute) >= sizeof(int))
            interfaceIndex = *static_cast<const int*>(data);
        else if (attribute->rta_type == RTA_GATEWAY && RTA_PAYLOAD(attribute) >= sizeof(in_addr))
            gateway = dotted(*static_cast<const in_addr*>(data));
    }
    if (table != RT_TABLE_MAIN)
        return std::nullopt;
    // A route without a gateway, as on a point-to-point link, leaves the second part empty: "3/".
    return QStringLiteral("%1/%2").arg(interfaceIndex).arg(gateway);
}

// One dump of the IPv4 routes; the kernel answers at once, so this does not wait on anything outside.
QSet<QString> defaultRoutes()
{
    QSet<QString> routes;
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0)
        return routes;
    struct {
        nlmsghdr header;
        rtmsg route;
    } request {};
    // The 16-byte header plus the 12-byte route message, 28 bytes in all.
    request.header.nlmsg_len = NLMSG_LENGTH(sizeof(rtmsg));
    request.header.nlmsg_type = RTM_GETROUTE;
    // The dump flag asks for the whole list, which may span several datagrams and ends with
    // NLMSG_DONE; hence the receive loop.
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.route.rtm_family = AF_INET;
    if (::send(fd, &request, request.header.nlmsg_len, 0) < 0) {
        ::close(fd);
        return routes;
    }
    // Aligned because the bytes are read in place as nlmsghdr.
    alignas(nlmsghdr) std::array<char, 32768> buffer {};
    for (bool done = false; !done;) {
        const ssize_t received = ::recv(fd, buffer.data(), buffer.size(), 0);
        if (received < 0 && errno == EINTR)
            continue;
        if (received <= 0)
            break;
        const size_t length = size_t(received);
        for (size_t offset = 0; offset + sizeof(nlmsghdr) <= length;) {
            const auto* header = reinterpret_cast<const nlmsghdr*>(buffer.data() + offset);
            // A length below the header size could keep the offset from advancing, and one beyond
            // the data would read past it. Only the rest of this datagram is given up.
            if (header->nlmsg_len < sizeof(nlmsghdr) || header->nlmsg_len > length - offset)
                break;
            // Messages start at multiples of 4, so a length of 61 moves the offset by 64.
            offset += NLMSG_ALIGN(header->nlmsg_len);
            if (header->nlmsg_type == NLMSG_DONE || header->nlmsg_type == NLMSG_ERROR) {
                // The break leaves only the inner loop; this flag ends the outer one, which would
                // otherwise wait in recv for data that does not come.
                done = true;
                break;
            }
            if (header->nlmsg_type == RTM_NEWROUTE) {
                if (const auto route = defaultRoute(header))
                    routes.insert(*route);
            }
        }
    }
    ::close(fd);
    return routes;
}

} // namespace

NetworkPath currentNetworkPath()
{
    return NetworkPath {usableAddresses(), defaultRoutes()};
}

} // namespace nimbrel
