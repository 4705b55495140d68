#pragma once

#include <QDateTime>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

namespace nimbrel {

// A pending wait of a Clock; dropping the handle cancels it.
class ClockTimer {
public:
    virtual ~ClockTimer() = default;
};
using ClockTimerHandle = std::unique_ptr<ClockTimer>;

// The one source of time. Handed in everywhere so that rules measured in
// seconds or minutes are tested without waiting.
class Clock {
public:
    virtual ~Clock() = default;

    // Wall-clock time, for dates shown to people and stamped on packets.
    virtual QDateTime now() const = 0;
    // Monotonic time that keeps counting while the computer sleeps, for
    // deadlines. Any thread may read it.
    virtual std::chrono::nanoseconds sinceBoot() const = 0;

    // Calls `fire` once, on `context`'s thread, when `delay` has passed on the
    // monotonic time above; never after the handle or `context` is gone. Call
    // it from `context`'s thread.
    virtual ClockTimerHandle schedule(std::chrono::nanoseconds delay, QObject* context, std::function<void()> fire) = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override;
    std::chrono::nanoseconds sinceBoot() const override;
    ClockTimerHandle schedule(std::chrono::nanoseconds delay, QObject* context, std::function<void()> fire) override;
};

} // namespace nimbrel
