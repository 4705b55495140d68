#pragma once

#include <functional>

namespace nimbrel {

// Tells the hub when reaching the phone may have changed: false when the
// phone should be taken as unreachable now, true when a reconnect is worth
// trying.
class SystemLifecycleObserving {
public:
    virtual ~SystemLifecycleObserving() = default;

    // Begins observing for good and keeps the callback, which runs on the
    // observer's thread; only the first call has an effect.
    virtual void start(std::function<void(bool reachable)> onChange) = 0;
};

} // namespace nimbrel
