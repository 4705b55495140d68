#pragma once

#include "base/Clock.h"
#include "platform/NetworkPathMonitor.h"
#include "platform/linux/NetlinkChanges.h"

#include <chrono>
#include <optional>

namespace nimbrel {

// The network path from the kernel's routing messages (IPv4 addresses and
// routes). Changes come in bursts, an address and then its routes, so the path
// is read again once a burst has settled and reported only when it differs
// from the last report: a refreshed lifetime, a route other than a default
// one, or an address that goes and comes back within the burst is no change.
// Watches the network namespace of the thread that starts it.
class NetlinkPathMonitor final : public NetworkPathMonitor {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds settleTime {500};

    explicit NetlinkPathMonitor(Clock& clock, QObject* parent = nullptr);
    ~NetlinkPathMonitor() override;

    void start() override;

private:
    void changed();
    void report();

    Clock& clock_;
    NetlinkChanges changes_;
    bool started_ = false;
    ClockTimerHandle settle_;
    std::optional<NetworkPath> reported_;
};

} // namespace nimbrel
