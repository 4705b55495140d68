#pragma once

#include "base/Clock.h"
#include "network/PhoneFinder.h"

#include <QHash>
#include <QSet>

namespace nimbrel::testing {

// Discovery as far as the transport sees it: endpoints the test puts in, the
// phone's rule of one contact a second per address, and what was asked.
class FakePhoneFinder final : public PhoneFinder {
public:
    explicit FakePhoneFinder(const Clock& clock)
        : clock_(clock)
    {
    }

    QHash<QString, QList<PhoneEndpoint>> endpoints; // newest first
    QSet<QString> refused;                          // addresses
    int starts = 0;
    int broadcastStops = 0;
    int heldPauses = 0;
    int clearedRefusals = 0;
    QList<std::chrono::nanoseconds> dials; // when each reserved dial may go out

    void start() override { ++starts; }
    void stopBroadcasting() override { ++broadcastStops; }
    std::optional<PhoneEndpoint> dialTarget(const QString& deviceId) const override
    {
        for (const PhoneEndpoint& endpoint : endpoints.value(deviceId)) {
            if (!refused.contains(endpoint.address))
                return endpoint;
        }
        return std::nullopt;
    }
    void markRefused(const QString&, const QString& address) override { refused.insert(address); }
    void clearRefusals(const QString&) override
    {
        ++clearedRefusals;
        refused.clear();
    }
    std::chrono::nanoseconds reserveDial(const QString& address) override
    {
        const std::chrono::nanoseconds now = clock_.sinceBoot();
        const std::chrono::nanoseconds at = std::max(now, lastDial_.value(address, now - spacing) + spacing);
        lastDial_.insert(address, at);
        dials.append(at);
        return at - now;
    }
    std::shared_ptr<void> pauseBroadcasts() override
    {
        ++heldPauses;
        return std::shared_ptr<void>(nullptr, [this](void*) { --heldPauses; });
    }

    void see(const DiscoveredDevice& device) { Q_EMIT discovered(device); }
    void networkMoves() { Q_EMIT networkChanged(); }

    static constexpr std::chrono::milliseconds spacing {1100};

private:
    const Clock& clock_;
    QHash<QString, std::chrono::nanoseconds> lastDial_;
};

} // namespace nimbrel::testing
