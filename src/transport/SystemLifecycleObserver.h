#pragma once

#include "platform/NetworkPathMonitor.h"
#include "platform/SleepMonitor.h"
#include "transport/SystemLifecycleObserving.h"

#include <QObject>

#include <memory>
#include <optional>

namespace nimbrel {

// Sleep, wake and network changes as one signal of reachability. Sleep
// reports false and wake true, every time. The first network path only sets
// the baseline; afterwards a path that becomes usable or unusable reports
// that, and a usable path whose addresses or default routes changed reports
// true. Anything else reports nothing, so a live link is never dropped by
// noise. Used on the hub's thread, where the callback runs.
class SystemLifecycleObserver final : public QObject, public SystemLifecycleObserving {
    Q_OBJECT
public:
    SystemLifecycleObserver(std::unique_ptr<SleepMonitor> sleep, std::unique_ptr<NetworkPathMonitor> network,
                            QObject* parent = nullptr);
    ~SystemLifecycleObserver() override;

    void start(OnChange onChange) override;

private:
    void applyPath(const NetworkPath& path);
    void report(bool reachable, SleepDelay delay = nullptr);

    std::unique_ptr<SleepMonitor> sleep_;
    std::unique_ptr<NetworkPathMonitor> network_;
    std::optional<NetworkPath> previous_;
    OnChange onChange_;
};

} // namespace nimbrel
