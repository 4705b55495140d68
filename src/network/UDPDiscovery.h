#pragma once

#include "base/Clock.h"
#include "model/PairingState.h"
#include "protocol/LinkSocket.h"
#include "protocol/LocalIdentity.h"
#include "network/BroadcastFailures.h"
#include "network/ContactPacer.h"
#include "network/DiscoveryNetwork.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>

#include <chrono>
#include <memory>
#include <vector>

namespace nimbrel {

class UDPDiscovery;

// Holds broadcasts back for as long as it lives; see UDPDiscovery::pause().
class BroadcastPause {
public:
    BroadcastPause() = default;
    BroadcastPause(BroadcastPause&& other) noexcept
        : discovery_(std::exchange(other.discovery_, nullptr))
    {
    }
    BroadcastPause& operator=(BroadcastPause&& other) noexcept;
    BroadcastPause(const BroadcastPause&) = delete;
    BroadcastPause& operator=(const BroadcastPause&) = delete;
    ~BroadcastPause() { release(); }

private:
    friend class UDPDiscovery;
    explicit BroadcastPause(UDPDiscovery* discovery)
        : discovery_(discovery)
    {
    }
    void release();

    QPointer<UDPDiscovery> discovery_;
};

// The discovery socket on UDP 1716, for every address: announces this
// computer in rounds of broadcasts and hands on each datagram that arrives.
//
// A round sends the identity on every up IPv4 interface, to the subnet's
// directed broadcast and to 255.255.255.255, each through the ContactPacer;
// rounds begin 4 s apart, at most 8 per start. The same failure in three
// rounds in a row is reported once and ends the rounds.
//
// Lives on the transport's thread and never blocks it; every wait is on the
// clock.
class UDPDiscovery final : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 standardPort = 1716;
    static constexpr int maximumRounds = 8;
    static constexpr std::chrono::seconds roundInterval {4};
    // Datagrams read per wake of the event loop; a flood waits for the next.
    static constexpr int readsPerWake = 64;

    UDPDiscovery(LocalIdentity identity, Clock& clock, ContactPacer& pacer, DiscoveryNetworkReader network,
                 quint16 port = standardPort, QObject* parent = nullptr);
    ~UDPDiscovery() override;

    // Makes sure the socket is bound and read; false when it cannot be made
    // or bound. Once open it stays open.
    bool open();
    // Begins the rounds afresh, the first at once; a running series is replaced.
    void startBroadcasting();
    // No further datagram goes out; receiving goes on.
    void stopBroadcasting();
    // While any pause lives nothing is sent: the round under way is dropped
    // and done again, and a round that falls due waits, until the last pause
    // ends. The transport holds one while it dials a phone.
    [[nodiscard]] BroadcastPause pause();

Q_SIGNALS:
    // Any datagram, unread; the sender's port plays no part.
    void datagramReceived(const QByteArray& datagram, const QHostAddress& sender);
    void failed(nimbrel::DiscoveryFailure failure);

private:
    friend class BroadcastPause;

    struct Round {
        int pending = 0;
        bool sent = false;
        std::optional<DiscoveryFailure> failure;
    };

    void resume();
    void beginRound();
    void dropRound();
    void send(const BroadcastInterface& interface, const QHostAddress& destination);
    void closeRound();
    void readDatagrams();

    const LocalIdentity identity_;
    Clock& clock_;
    ContactPacer& pacer_;
    const DiscoveryNetworkReader network_;
    const quint16 port_;

    UniqueFd socket_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QByteArray readBuffer_;

    bool broadcasting_ = false;
    int roundsBegun_ = 0;
    int pauses_ = 0;
    bool roundWaiting_ = false;
    bool roundOpen_ = false;
    Round round_;
    std::vector<ClockTimerHandle> sends_;
    ClockTimerHandle nextRound_;
    BroadcastFailures failures_;
};

} // namespace nimbrel
