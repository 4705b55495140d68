#pragma once

#include "protocol/TlsIdentity.h"
#include "support/StandInPhone.h"
#include "support/TestCertificate.h"

#include <QByteArray>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

// What the link tests share: this computer's throw-away identity and a pin
// that differs from the phone's certificate in one byte.
namespace nimbrel::testing {

inline const TestCertificate& computerCertificate()
{
    static const TestCertificate certificate = mintCertificate(QStringLiteral("fedcba9876543210fedcba9876543210"));
    return certificate;
}

inline TlsIdentity computerIdentity()
{
    return TlsIdentity {computerCertificate().der, computerCertificate().key};
}

inline QByteArray oneByteOff(QByteArray der)
{
    der[der.size() / 2] = char(der[der.size() / 2] ^ 0x01);
    return der;
}

// A loopback port whose listener never accepts and whose queue is full, so
// that a dial to it is never answered.
class UnansweredPort {
public:
    // On the first free port of first..last, or on any port when first is 0.
    explicit UnansweredPort(quint16 first = 0, quint16 last = 0)
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local {};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof local;
        for (int port = first; port <= last; ++port) {
            local.sin_port = htons(quint16(port));
            if (::bind(listener_, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0)
                break;
        }
        ::listen(listener_, 0);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&local), &length);
        port_ = ntohs(local.sin_port);
        for (int i = 0; i < 3; ++i) {
            fillers_.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
            ::connect(fillers_.back(), reinterpret_cast<sockaddr*>(&local), sizeof local);
        }
    }
    UnansweredPort(const UnansweredPort&) = delete;
    UnansweredPort& operator=(const UnansweredPort&) = delete;
    ~UnansweredPort()
    {
        for (int fd : fillers_)
            ::close(fd);
        ::close(listener_);
    }
    quint16 port() const { return port_; }

private:
    int listener_ = -1;
    quint16 port_ = 0;
    std::vector<int> fillers_;
};

} // namespace nimbrel::testing
