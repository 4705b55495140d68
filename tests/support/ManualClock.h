#pragma once

#include "base/Clock.h"

namespace nimbrel::testing {

// A clock that moves only when the test says so.
class ManualClock final : public Clock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC))
        : now_(std::move(start)) {}

    QDateTime now() const override { return now_; }
    std::chrono::nanoseconds sinceBoot() const override { return sinceBoot_; }

    void advance(std::chrono::milliseconds by)
    {
        now_ = now_.addMSecs(by.count());
        sinceBoot_ += by;
    }
    void setNow(QDateTime now) { now_ = std::move(now); }

private:
    QDateTime now_;
    std::chrono::nanoseconds sinceBoot_ {std::chrono::hours(1)};
};

} // namespace nimbrel::testing
