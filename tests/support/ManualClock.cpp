/*
 * Keeps waits in a map ordered by due time and then by sequence number, and fires them only from
 * advance(). The map and the returned handle share an Entry; a wait counts as pending while its
 * callback is set and its context object lives.
 */
#include "support/ManualClock.h"

namespace nimbrel::testing {

class ManualClock::Handle final : public ClockTimer {
public:
    explicit Handle(std::weak_ptr<Entry> entry)
        : entry_(std::move(entry)) {}
    // Cancels by clearing the callback; the entry itself stays in due_ until advance() reaches it.
    // The pointer is weak because advance() may have dropped the entry already.
    ~Handle() override
    {
        if (auto entry = entry_.lock())
            entry->fire = nullptr;
    }

private:
    std::weak_ptr<Entry> entry_;
};

ClockTimerHandle ManualClock::schedule(std::chrono::nanoseconds delay, QObject* context, std::function<void()> fire)
{
    auto entry = std::make_shared<Entry>(Entry {context, std::move(fire)});
    // A negative delay becomes due now. The sequence number makes waits with equal times fire in
    // the order they were scheduled.
    due_.emplace(std::make_pair(sinceBoot_.load() + std::max(delay, std::chrono::nanoseconds(0)), sequence_++), entry);
    return std::make_unique<Handle>(entry);
}

void ManualClock::advance(std::chrono::nanoseconds by)
{
    const std::chrono::nanoseconds target = sinceBoot_.load() + by;
    while (!due_.empty() && due_.begin()->first.first <= target) {
        const auto next = due_.begin();
        const std::chrono::nanoseconds at = next->first.first;
        const std::shared_ptr<Entry> entry = next->second;
        // Erased before the callback runs, since that may schedule more waits; begin() is read
        // afresh on each pass, so new ones up to the target fire too.
        due_.erase(next);
        // Must come before sinceBoot_ changes, because the step is measured from its old value.
        now_ = now_.addMSecs(std::chrono::duration_cast<std::chrono::milliseconds>(at - sinceBoot_.load()).count());
        sinceBoot_ = at;
        // The callback is moved out first, so it can destroy its own handle without destroying the
        // function being run.
        if (entry->fire && entry->context)
            std::exchange(entry->fire, nullptr)();
    }
    now_ = now_.addMSecs(std::chrono::duration_cast<std::chrono::milliseconds>(target - sinceBoot_.load()).count());
    sinceBoot_ = target;
}

std::optional<std::chrono::nanoseconds> ManualClock::nextDue() const
{
    for (const auto& [when, entry] : due_) {
        if (entry->fire && entry->context)
            return std::max(when.first - sinceBoot_.load(), std::chrono::nanoseconds(0));
    }
    return std::nullopt;
}

qsizetype ManualClock::pendingTimers() const
{
    qsizetype count = 0;
    for (const auto& [when, entry] : due_)
        count += (entry->fire && entry->context) ? 1 : 0;
    return count;
}

} // namespace nimbrel::testing
