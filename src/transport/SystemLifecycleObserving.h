#pragma once

#include "platform/SleepMonitor.h"

#include <functional>

namespace nimbrel {

// Tells the hub when reaching the phone may have changed: false when the
// phone should be taken as unreachable now, true when a reconnect is worth
// trying. Before a sleep the report carries the sleep's delay: kept until
// the phone has been told, it holds the sleep back meanwhile.
class SystemLifecycleObserving {
public:
    virtual ~SystemLifecycleObserving() = default;

    // Begins observing for good and keeps the callback, which runs on the
    // observer's thread; only the first call has an effect.
    using OnChange = std::function<void(bool reachable, SleepDelay delay)>;
    virtual void start(OnChange onChange) = 0;
};

} // namespace nimbrel
