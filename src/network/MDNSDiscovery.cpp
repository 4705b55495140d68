/*
 * Keeps one mDNS browse and a map of running resolves, and emits `serviceResolved` for those that
 * succeed. An answer and a timeout both end in `retire`, which frees the place in the map at once
 * but leaves destruction to the event loop.
 */
#include "network/MDNSDiscovery.h"

#include "base/Log.h"

namespace nimbrel {

namespace {

const QString serviceType = QStringLiteral("_kdeconnect._udp");
const QString serviceDomain = QStringLiteral("local.");

// Destroys the object on the next turn of the event loop: it may be the one
// whose signal is being handled now. Dropped with `context` if that goes first.
void destroySoon(QObject* context, std::unique_ptr<QObject> object)
{
    // Cuts the signals to `context` now, so the object stays silent until it is destroyed with the
    // lambda's capture.
    object->disconnect(context);
    QMetaObject::invokeMethod(
        context, [doomed = std::shared_ptr<QObject>(std::move(object))] {}, Qt::QueuedConnection);
}

} // namespace

MDNSDiscovery::MDNSDiscovery(ServiceDiscovery& services, Clock& clock, QObject* parent)
    : QObject(parent)
    , services_(services)
    , clock_(clock)
{
}

MDNSDiscovery::~MDNSDiscovery() = default;

void MDNSDiscovery::start()
{
    if (browse_)
        return;
    browse_ = services_.browse(serviceType, serviceDomain);
    connect(browse_.get(), &ServiceBrowse::serviceFound, this, &MDNSDiscovery::resolve);
    connect(browse_.get(), &ServiceBrowse::failed, this, [this](const QString& reason) {
        qCInfo(logDiscovery) << "mDNS browse state: failed," << reason;
        // Moving the browse out leaves `browse_` null, which lets the next `start` open a new one.
        destroySoon(this, std::move(browse_));
    });
}

void MDNSDiscovery::resolve(const BrowsedService& service)
{
    if (resolves_.size() >= maximumResolves)
        return;
    std::unique_ptr<ServiceResolve> request = services_.resolve(service);
    ServiceResolve* key = request.get();
    // The name is copied because `service` is a reference that may be gone when the answer comes.
    connect(key, &ServiceResolve::finished, this,
            [this, key, name = service.name](const std::optional<ResolvedService>& resolved) {
                retire(key);
                if (resolved)
                    Q_EMIT serviceResolved(name, *resolved);
            });
    ClockTimerHandle timeout = clock_.schedule(resolveTimeout, this, [this, key, name = service.name] {
        qCDebug(logDiscovery) << "mDNS resolve gave no answer in time:" << name;
        retire(key);
    });
    resolves_.emplace(key, Resolve {std::move(request), std::move(timeout)});
}

void MDNSDiscovery::retire(ServiceResolve* request)
{
    const auto found = resolves_.find(request);
    // A request that was already retired is not found, so a second call does nothing.
    if (found == resolves_.end())
        return;
    std::unique_ptr<ServiceResolve> retired = std::move(found->second.request);
    resolves_.erase(found);
    destroySoon(this, std::move(retired));
}

} // namespace nimbrel
