/*
 * Announces this computer by broadcast and emits the datagrams that reach the same non-blocking
 * UDP socket. startBroadcasting() leads to beginRound(), which reserves a pacing slot per
 * destination and runs send() at once or from a clock timer. The send that brings round_.pending
 * to zero calls closeRound(), which judges the round as a whole. A pause or a stop cuts a round
 * short through dropRound(). open() has to succeed before broadcasting starts, because send() uses
 * socket_ without checking it.
 */
#include "network/UDPDiscovery.h"

#include "base/Log.h"
#include "network/IdentityDatagram.h"

#include <cerrno>
#include <cstring>

#include <netinet/in.h>
#include <sys/socket.h>

namespace nimbrel {

namespace {

const QHostAddress limitedBroadcast(QHostAddress::Broadcast);
// The largest datagram IPv4 can carry fits; MSG_TRUNC tells of any larger one.
constexpr qsizetype readBufferSize = 65536;

sockaddr_in socketAddress(const QHostAddress& address, quint16 port)
{
    sockaddr_in result {};
    result.sin_family = AF_INET;
    result.sin_port = htons(port);
    result.sin_addr.s_addr = htonl(address.toIPv4Address());
    return result;
}

// Sends out of this interface, from its address, whatever the routing table
// says: a namespace or a LAN without a default route has no route for
// 255.255.255.255.
bool sendOutOf(int fd, const BroadcastInterface& interface, const QHostAddress& destination, quint16 port,
               const QByteArray& datagram)
{
    sockaddr_in to = socketAddress(destination, port);
    iovec data {const_cast<char*>(datagram.constData()), size_t(datagram.size())};
    // The kernel reads a cmsghdr from the start of this buffer, so it needs that type's alignment.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] {};
    msghdr message {};
    message.msg_name = &to;
    message.msg_namelen = sizeof to;
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = IPPROTO_IP;
    header->cmsg_type = IP_PKTINFO;
    header->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
    in_pktinfo info {};
    // For sending, ipi_ifindex picks the interface the datagram leaves by and ipi_spec_dst its
    // source address.
    info.ipi_ifindex = interface.index;
    info.ipi_spec_dst.s_addr = htonl(interface.address.toIPv4Address());
    std::memcpy(CMSG_DATA(header), &info, sizeof info);
    return ::sendmsg(fd, &message, MSG_NOSIGNAL) == datagram.size();
}

} // namespace

BroadcastPause& BroadcastPause::operator=(BroadcastPause&& other) noexcept
{
    // Without this check, moving a pause onto itself would release it and end the pause early.
    if (this != &other) {
        release();
        discovery_ = std::exchange(other.discovery_, nullptr);
    }
    return *this;
}

// Empties the handle before resuming, so one pause is counted down only once. The QPointer reads
// null after the discovery is destroyed, so a pause may outlive it.
void BroadcastPause::release()
{
    if (UDPDiscovery* discovery = std::exchange(discovery_, nullptr))
        discovery->resume();
}

UDPDiscovery::UDPDiscovery(LocalIdentity identity, Clock& clock, ContactPacer& pacer, DiscoveryNetworkReader network,
                           quint16 port, QObject* parent)
    : QObject(parent)
    , identity_(std::move(identity))
    , clock_(clock)
    , pacer_(pacer)
    , network_(std::move(network))
    , port_(port)
{
}

// Members are destroyed in reverse order of declaration, so notifier_ goes before socket_, whose
// descriptor it watches.
UDPDiscovery::~UDPDiscovery() = default;

bool UDPDiscovery::open()
{
    if (socket_.valid())
        return true;
    UniqueFd fd(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!fd.valid())
        return false;
    const int on = 1;
    // Address and port reuse must be set before bind() to count for it; without SO_BROADCAST the
    // kernel refuses sends to broadcast addresses.
    for (int option : {SO_REUSEADDR, SO_REUSEPORT, SO_BROADCAST})
        ::setsockopt(fd.get(), SOL_SOCKET, option, &on, sizeof on);
    const sockaddr_in local = socketAddress(QHostAddress::AnyIPv4, port_);
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        qCWarning(logDiscovery) << "cannot bind the discovery port" << port_ << strerror(errno);
        return false;
    }
    // Handed over only after bind() succeeded, so a valid socket_ means a bound one and a failed
    // open() can be tried again.
    socket_ = std::move(fd);
    readBuffer_.resize(readBufferSize);
    notifier_ = std::make_unique<QSocketNotifier>(socket_.get(), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &UDPDiscovery::readDatagrams);
    return true;
}

void UDPDiscovery::startBroadcasting()
{
    stopBroadcasting();
    broadcasting_ = true;
    roundsBegun_ = 0;
    failures_ = {};
    beginRound();
}

void UDPDiscovery::stopBroadcasting()
{
    broadcasting_ = false;
    roundWaiting_ = false;
    nextRound_.reset();
    dropRound();
}

BroadcastPause UDPDiscovery::pause()
{
    // Only the first of several overlapping pauses drops the round. The round is uncounted because
    // it will be done again: paused in round 3, roundsBegun_ falls to 2 and resuming makes it 3. A
    // round that has already closed is not repeated.
    if (pauses_++ == 0 && roundOpen_) {
        dropRound();
        --roundsBegun_;
        roundWaiting_ = true;
    }
    return BroadcastPause(this);
}

void UDPDiscovery::resume()
{
    if (--pauses_ == 0 && roundWaiting_)
        beginRound();
}

void UDPDiscovery::beginRound()
{
    if (!broadcasting_)
        return;
    if (pauses_ > 0) {
        roundWaiting_ = true;
        return;
    }
    roundWaiting_ = false;
    // A round still waiting for its pacing slots counts with what it sent.
    if (roundOpen_) {
        closeRound();
        dropRound();
    }
    // closeRound() may just have reported a failure and stopped the series, so broadcasting_ is
    // tested again.
    if (!broadcasting_ || roundsBegun_ >= maximumRounds)
        return;
    ++roundsBegun_;
    // The next round is timed from the start of this one, not from its last send. The eighth round
    // leaves no timer behind.
    nextRound_ = roundsBegun_ < maximumRounds ? clock_.schedule(roundInterval, this, [this] { beginRound(); })
                                              : ClockTimerHandle {};

    round_ = {};
    roundOpen_ = true;
    const QList<BroadcastInterface> interfaces = network_().interfaces;
    if (interfaces.isEmpty()) {
        round_.failure = DiscoveryFailure::networkUnavailable;
        return closeRound();
    }
    struct Planned {
        BroadcastInterface interface;
        QHostAddress destination;
        std::chrono::nanoseconds delay;
    };
    std::vector<Planned> plan;
    for (const BroadcastInterface& interface : interfaces) {
        for (const QHostAddress& destination : {interface.broadcast, limitedBroadcast})
            plan.push_back(
                {interface, destination, pacer_.reserveBroadcast(interface.address, interface.prefixLength)});
    }
    // Set to the full count before the first send: two interfaces give four sends, and counting
    // them one by one would let the first immediate send close the round.
    round_.pending = int(plan.size());
    for (const Planned& planned : plan) {
        if (planned.delay <= std::chrono::nanoseconds(0))
            send(planned.interface, planned.destination);
        else
            sends_.push_back(clock_.schedule(planned.delay, this,
                                             [this, planned] { send(planned.interface, planned.destination); }));
    }
}

// Letting go of the timer handles cancels the sends still waiting, and the pacer gets back the
// slots reserved for them. The round is not judged, so failures_ learns nothing of it.
void UDPDiscovery::dropRound()
{
    sends_.clear();
    roundOpen_ = false;
    pacer_.withdrawPendingBroadcasts();
}

void UDPDiscovery::send(const BroadcastInterface& interface, const QHostAddress& destination)
{
    const QByteArray datagram = identityDatagram(identity_, clock_);
    if (sendOutOf(socket_.get(), interface, destination, port_, datagram)) {
        round_.sent = true;
        qCDebug(logDiscovery) << "sent kdeconnect.identity," << datagram.size() << "bytes, to" << destination;
    } else {
        // Saved first, since logging may change errno.
        const int error = errno;
        qCDebug(logDiscovery) << "broadcast to" << destination << "failed:" << strerror(error);
        // The first failure stands for the round. The interfaces are read again, as they may have
        // gone since the round was planned.
        if (!round_.failure)
            round_.failure = failureOfSend(error, !network_().interfaces.isEmpty());
    }
    if (--round_.pending == 0)
        closeRound();
}

void UDPDiscovery::closeRound()
{
    roundOpen_ = false;
    // One datagram sent is enough for the round to count as no failure, whatever the other
    // destinations gave.
    if (const std::optional<DiscoveryFailure> report = failures_.note(round_.sent ? std::nullopt : round_.failure)) {
        // Stops before emitting, so a slot that starts a new series does not have it stopped on
        // return.
        stopBroadcasting();
        Q_EMIT failed(*report);
    }
}

void UDPDiscovery::readDatagrams()
{
    for (int read = 0; read < readsPerWake; ++read) {
        sockaddr_in from {};
        socklen_t fromLength = sizeof from;
        // With MSG_TRUNC the result is the datagram's real length even when the buffer is smaller,
        // which lets the test below drop a cut one.
        const ssize_t length = ::recvfrom(socket_.get(), readBuffer_.data(), readBuffer_.size(), MSG_TRUNC,
                                          reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (length < 0 && errno == EINTR)
            continue;
        // Usually the queue is empty (EAGAIN); the notifier fires again when more arrives.
        if (length < 0)
            return;
        if (length == 0 || length > readBuffer_.size() || from.sin_family != AF_INET)
            continue;
        Q_EMIT datagramReceived(readBuffer_.left(length), QHostAddress(ntohl(from.sin_addr.s_addr)));
    }
}

} // namespace nimbrel
