#pragma once

#include <QDateTime>
#include <chrono>

namespace nimbrel {

// The one source of time. Handed in everywhere so that rules measured in
// seconds or minutes are tested without waiting.
class Clock {
public:
    virtual ~Clock() = default;

    // Wall-clock time, for dates shown to people and stamped on packets.
    virtual QDateTime now() const = 0;
    // Monotonic time that keeps counting while the computer sleeps, for deadlines.
    virtual std::chrono::nanoseconds sinceBoot() const = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override;
    std::chrono::nanoseconds sinceBoot() const override;
};

} // namespace nimbrel
