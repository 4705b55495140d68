/*
 * Adapts phone discovery to the finder interface the transport uses, passing calls on to the
 * discovery object and its endpoint table. It also owns a netlink watch, whose changes it reports
 * as its own signal. The discovery object is borrowed and has to outlive this one.
 */
#pragma once

#include "network/PhoneDiscovery.h"
#include "network/PhoneFinder.h"
#include "platform/linux/NetlinkChanges.h"

namespace nimbrel {

// The transport's view of discovery over UDP and mDNS. Both live on the
// transport's thread.
class DiscoveryFinder final : public PhoneFinder {
    Q_OBJECT
public:
    explicit DiscoveryFinder(PhoneDiscovery& discovery, QObject* parent = nullptr);

    void start() override;
    void stopBroadcasting() override { discovery_.stopBroadcasting(); }
    std::optional<PhoneEndpoint> dialTarget(const QString& deviceId) const override
    {
        return discovery_.endpoints().dialTarget(deviceId);
    }
    void markRefused(const QString& deviceId, const QString& address) override
    {
        discovery_.endpoints().markRefused(deviceId, address);
    }
    void clearRefusals(const QString& deviceId) override { discovery_.endpoints().clearRefusals(deviceId); }
    std::chrono::nanoseconds reserveDial(const QString& address) override
    {
        return discovery_.reserveDial(QHostAddress(address));
    }
    // The shared pointer hides the pause's type; the BroadcastPause is destroyed when the last
    // copy of the pointer goes.
    std::shared_ptr<void> pauseBroadcasts() override
    {
        return std::make_shared<BroadcastPause>(discovery_.pauseBroadcasts());
    }

private:
    PhoneDiscovery& discovery_;
    NetlinkChanges network_;
};

} // namespace nimbrel
