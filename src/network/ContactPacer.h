#pragma once

#include <QHostAddress>
#include <QList>

#include <chrono>

namespace nimbrel {

class Clock;

// The phone admits one contact a second from each address, UDP and TCP
// counted together, and meets a refused one with silence. So every datagram
// and dial that reaches an address takes a slot at least `spacing` after the
// previous one that reached it; a broadcast reaches its whole subnet.
// Reserving answers how long to wait before making the contact.
class ContactPacer {
public:
    static constexpr std::chrono::milliseconds spacing {1100};

    explicit ContactPacer(const Clock& clock)
        : clock_(clock)
    {
    }

    std::chrono::nanoseconds reserveDial(const QHostAddress& phone);
    std::chrono::nanoseconds reserveBroadcast(const QHostAddress& subnetAddress, int prefixLength);
    // The broadcasts reserved for later will not be sent after all.
    void withdrawPendingBroadcasts();

private:
    struct Contact {
        QHostAddress address;
        int prefixLength = 32;
        std::chrono::nanoseconds at {};
        bool broadcast = false;
    };
    std::chrono::nanoseconds reserve(const QHostAddress& address, int prefixLength, bool broadcast);

    const Clock& clock_;
    QList<Contact> contacts_; // only those that still hold a slot back
};

} // namespace nimbrel
