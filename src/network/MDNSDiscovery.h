#pragma once

#include "base/Clock.h"
#include "platform/ServiceDiscovery.h"

#include <QObject>

#include <chrono>
#include <map>
#include <memory>

namespace nimbrel {

// Browses mDNS for phones ("_kdeconnect._udp" in "local.") and resolves each
// service it sees. At most 16 resolves run at once; a service seen while all
// are busy is skipped until it shows up again, and a resolve that has not
// answered after 10 s is given up, so that none holds its place for ever.
// Lives on the transport's thread.
class MDNSDiscovery final : public QObject {
    Q_OBJECT
public:
    static constexpr int maximumResolves = 16;
    static constexpr std::chrono::seconds resolveTimeout {10};

    MDNSDiscovery(ServiceDiscovery& services, Clock& clock, QObject* parent = nullptr);
    ~MDNSDiscovery() override;

    // Browses unless a browse is already running; one that failed is replaced.
    void start();
    int resolvesInFlight() const { return int(resolves_.size()); }

Q_SIGNALS:
    void serviceResolved(const QString& serviceName, const nimbrel::ResolvedService& service);

private:
    struct Resolve {
        std::unique_ptr<ServiceResolve> request;
        ClockTimerHandle timeout;
    };

    void resolve(const BrowsedService& service);
    // Takes the resolve out; it is destroyed on the next turn of the event loop.
    void retire(ServiceResolve* request);

    ServiceDiscovery& services_;
    Clock& clock_;
    std::unique_ptr<ServiceBrowse> browse_;
    std::map<ServiceResolve*, Resolve> resolves_;
};

} // namespace nimbrel
