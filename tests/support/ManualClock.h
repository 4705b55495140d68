#pragma once

#include "base/Clock.h"

#include <QPointer>

#include <atomic>

#include <map>
#include <optional>
#include <memory>

namespace nimbrel::testing {

// A clock that moves only when the test says so; advancing it runs the waits
// that fall due, in time order, on the caller's thread.
class ManualClock final : public Clock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC))
        : now_(std::move(start)) {}

    QDateTime now() const override { return now_; }
    std::chrono::nanoseconds sinceBoot() const override { return sinceBoot_; }
    ClockTimerHandle schedule(std::chrono::nanoseconds delay, QObject* context, std::function<void()> fire) override;

    // Moves both times forward, firing every wait due on the way (and any
    // that those schedule within the span).
    void advance(std::chrono::nanoseconds by);
    void setNow(QDateTime now) { now_ = std::move(now); }
    // How many waits are pending.
    qsizetype pendingTimers() const;
    // How far ahead the next pending wait falls due; nothing when none is pending.
    std::optional<std::chrono::nanoseconds> nextDue() const;

private:
    struct Entry {
        QPointer<QObject> context;
        std::function<void()> fire;
    };
    class Handle;

    QDateTime now_;
    // Read by the links' worker threads too.
    std::atomic<std::chrono::nanoseconds> sinceBoot_ {std::chrono::hours(1)};
    std::multimap<std::pair<std::chrono::nanoseconds, quint64>, std::shared_ptr<Entry>> due_;
    quint64 sequence_ = 0;
};

} // namespace nimbrel::testing
