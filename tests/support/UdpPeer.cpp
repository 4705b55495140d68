/*
 * Opens and binds one IPv4 datagram socket and moves data through it with plain system calls. The
 * descriptor is the object's only state, and is -1 once opening or binding has failed. Receiving
 * relies on the IP_PKTINFO option set at construction: it makes the kernel attach the destination
 * address to each datagram.
 */
#include "support/UdpPeer.h"

#include <QByteArray>

#include <cstring>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace nimbrel::testing {

namespace {
sockaddr_in socketAddress(const QHostAddress& address, quint16 port)
{
    sockaddr_in result {};
    result.sin_family = AF_INET;
    result.sin_port = htons(port);
    result.sin_addr.s_addr = htonl(address.toIPv4Address());
    return result;
}
} // namespace

UdpPeer::UdpPeer(quint16 port, const QHostAddress& address)
{
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    ::setsockopt(fd_, IPPROTO_IP, IP_PKTINFO, &on, sizeof on);
    const sockaddr_in local = socketAddress(address, port);
    if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

UdpPeer::~UdpPeer()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// On an invalid socket the call gives -1, which equals no size, so the answer is false; an empty
// datagram that was sent compares 0 with 0.
bool UdpPeer::sendTo(const QHostAddress& address, quint16 port, const QByteArray& data) const
{
    const sockaddr_in to = socketAddress(address, port);
    return ::sendto(fd_, data.constData(), size_t(data.size()), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to)
        == data.size();
}

std::optional<UdpPeer::Datagram> UdpPeer::receive(std::chrono::milliseconds bound) const
{
    // poll ignores a negative descriptor, so an invalid socket waits out the bound and yields
    // nothing.
    pollfd ready {fd_, POLLIN, 0};
    if (::poll(&ready, 1, int(bound.count())) != 1)
        return std::nullopt;
    // Larger than the biggest UDP payload over IPv4 (65507 bytes), so nothing is cut off.
    QByteArray buffer(65536, '\0');
    sockaddr_in from {};
    iovec data {buffer.data(), size_t(buffer.size())};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] {};
    msghdr message {};
    message.msg_name = &from;
    message.msg_namelen = sizeof from;
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    // A datagram that poll announced may still be dropped, for a bad checksum say; without the
    // flag this would then block past the bound.
    const ssize_t length = ::recvmsg(fd_, &message, MSG_DONTWAIT);
    if (length < 0)
        return std::nullopt;
    Datagram datagram {buffer.left(length), QHostAddress(ntohl(from.sin_addr.s_addr)), ntohs(from.sin_port), {}};
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level == IPPROTO_IP && header->cmsg_type == IP_PKTINFO) {
            in_pktinfo info {};
            std::memcpy(&info, CMSG_DATA(header), sizeof info);
            // ipi_addr is the destination in the packet's header, so a broadcast shows its
            // broadcast address.
            datagram.to = QHostAddress(ntohl(info.ipi_addr.s_addr));
        }
    }
    return datagram;
}

QList<UdpPeer::Datagram> UdpPeer::drain() const
{
    QList<Datagram> all;
    // A bound of zero makes poll return at once, which ends the loop when the queue is empty.
    while (const auto datagram = receive(std::chrono::milliseconds(0)))
        all.append(*datagram);
    return all;
}

} // namespace nimbrel::testing
