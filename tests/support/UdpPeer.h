#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>

#include <chrono>
#include <optional>

// A plain UDP socket for the phone's side of a test, sharing no code with the
// product. It lives in the network namespace of the thread that makes it.
namespace nimbrel::testing {

class UdpPeer {
public:
    struct Datagram {
        QByteArray data;
        QHostAddress from;
        quint16 fromPort = 0;
        QHostAddress to; // the destination it was sent to, broadcast or not
    };

    // Bound to the address and port (0: any), allowed to broadcast.
    explicit UdpPeer(quint16 port = 0, const QHostAddress& address = QHostAddress(QHostAddress::AnyIPv4));
    UdpPeer(const UdpPeer&) = delete;
    UdpPeer& operator=(const UdpPeer&) = delete;
    ~UdpPeer();

    bool valid() const { return fd_ >= 0; }
    bool sendTo(const QHostAddress& address, quint16 port, const QByteArray& data) const;
    // The next datagram, waiting at most the bound.
    std::optional<Datagram> receive(std::chrono::milliseconds bound = std::chrono::milliseconds(2000)) const;
    // Every datagram already waiting, without waiting for more.
    QList<Datagram> drain() const;

private:
    int fd_ = -1;
};

} // namespace nimbrel::testing
