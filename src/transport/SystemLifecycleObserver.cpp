/*
 * Merges the signals of a sleep monitor and a network monitor into one callback. start() stores
 * the callback before it connects and starts the monitors, because report() calls it without
 * checking that it is set.
 */
#include "transport/SystemLifecycleObserver.h"

#include "base/Log.h"

namespace nimbrel {

SystemLifecycleObserver::SystemLifecycleObserver(std::unique_ptr<SleepMonitor> sleep,
                                                 std::unique_ptr<NetworkPathMonitor> network, QObject* parent)
    : QObject(parent)
    , sleep_(std::move(sleep))
    , network_(std::move(network))
{
}

SystemLifecycleObserver::~SystemLifecycleObserver() = default;

void SystemLifecycleObserver::start(OnChange onChange)
{
    // An empty callback leaves the observer unstarted, so a later call with a real one still
    // works.
    if (onChange_ || !onChange)
        return;
    onChange_ = std::move(onChange);
    connect(sleep_.get(), &SleepMonitor::aboutToSleep, this, [this](const SleepDelay& delay) {
        report(false, delay);
    });
    connect(sleep_.get(), &SleepMonitor::wokeUp, this, [this] { report(true); });
    connect(network_.get(), &NetworkPathMonitor::pathChanged, this, &SystemLifecycleObserver::applyPath);
    sleep_->start();
    network_->start();
}

void SystemLifecycleObserver::applyPath(const NetworkPath& path)
{
    // The new path is stored before any return, so the next one is compared with its direct
    // predecessor.
    const std::optional<NetworkPath> previous = std::exchange(previous_, path);
    if (!previous)
        return;
    if (previous->isUsable() != path.isUsable())
        report(path.isUsable());
    else if (path.isUsable() && *previous != path)
        report(true);
}

void SystemLifecycleObserver::report(bool reachable, SleepDelay delay)
{
    qCInfo(logLifecycle) << "reachability may have changed:" << reachable;
    onChange_(reachable, std::move(delay));
}

} // namespace nimbrel
